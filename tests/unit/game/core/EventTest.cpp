/*
 * Exercises an event as an ordered list of subscribers that may change while it is being raised.
 * Each test subscribes lambdas that write to a local counter or vector, raises the event and
 * compares the record with the expected calls. The two ways to raise differ in how they fail:
 * Raise lets a subscriber's exception reach the caller, while TryRaise turns it into an error line
 * and a false result. Three tests add, remove or clear subscriptions from inside a subscriber, and
 * so fix what a raise already under way may still call.
 */
#include "game/core/Event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/io/Log.h"
#include "tests/unit/engine/io/LogCapture.h"

namespace {

using engine::testing::LogCapture;

TEST(Event, RaiseWithNoSubscriberDoesNothing) {
  Event<int> e("empty");
  e.Raise(3);
  // True means that no subscriber threw, so an event without subscribers counts as a success.
  EXPECT_TRUE(e.TryRaise(3));
  EXPECT_TRUE(e.Empty());
}

TEST(Event, RaiseCallsSubscribersInSubscriptionOrderWithTheArgument) {
  Event<int> e;
  std::vector<std::string> calls;
  e.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
  e.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
  e.Subscribe([&](int v) { calls.push_back("c" + std::to_string(v)); });
  e.Raise(7);
  EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7", "c7"}));
}

TEST(Event, RaisingTwiceCallsEverySubscriberTwice) {
  Event<> e;
  int a = 0, b = 0;
  e.Subscribe([&] { ++a; });
  e.Subscribe([&] { ++b; });
  e.Raise();
  e.Raise();
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 2);
}

TEST(Event, SubscriberAddedDuringRaiseIsCalledOnlyFromTheNextRaise) {
  Event<> e;
  int late = 0;
  bool added = false;
  e.Subscribe([&] {
    // The flag limits the adding to the first raise. Without it the second raise would add one
    // more subscriber.
    if (!added) {
      added = true;
      e.Subscribe([&] { ++late; });
    }
  });
  e.Raise();
  EXPECT_EQ(late, 0);
  // The new subscription is in the list at once, even though the raise that was running did not
  // call it.
  EXPECT_EQ(e.Count(), 2u);
  e.Raise();
  EXPECT_EQ(late, 1);
}

TEST(Event, UnsubscribeByOwnerRemovesTheLastEqualSubscription) {
  Event<> e;
  std::vector<std::string> calls;
  int ownerA = 0, ownerB = 0;
  e.Subscribe(&ownerA, [&] { calls.push_back("a1"); });
  e.Subscribe(&ownerB, [&] { calls.push_back("b"); });
  e.Subscribe(&ownerA, [&] { calls.push_back("a2"); });
  // The match is taken from the end of the list: this call removes a2 and leaves a1 and b, the
  // next one removes a1, and the third finds nothing and answers false.
  EXPECT_TRUE(e.Unsubscribe(&ownerA));
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b"}));
  EXPECT_TRUE(e.Unsubscribe(&ownerA));
  EXPECT_FALSE(e.Unsubscribe(&ownerA));
  EXPECT_FALSE(e.IsSubscribed(&ownerA));
  EXPECT_TRUE(e.IsSubscribed(&ownerB));
}

TEST(Event, UnsubscribeByTokenRemovesOnlyThatSubscription) {
  Event<> e;
  std::vector<int> calls;
  auto t1 = e.Subscribe([&] { calls.push_back(1); });
  e.Subscribe([&] { calls.push_back(2); });
  EXPECT_TRUE(e.Unsubscribe(t1));
  // A token is good for one removal. Using it again must not take the other subscription instead.
  EXPECT_FALSE(e.Unsubscribe(t1));
  e.Raise();
  EXPECT_EQ(calls, (std::vector<int>{2}));
}

TEST(Event, UnsubscribeOfANullOwnerRemovesNothing) {
  Event<> e;
  e.Subscribe([] {});
  // The cast makes the argument an owner pointer. The subscription above has no owner, and a null
  // owner must not be taken as a match for it.
  EXPECT_FALSE(e.Unsubscribe(static_cast<const void*>(nullptr)));
  EXPECT_EQ(e.Count(), 1u);
}

TEST(Event, SubscriptionRemovedDuringRaiseIsNotCalledLaterInThatRaise) {
  Event<> e;
  std::vector<int> calls;
  int owner = 0;
  e.Subscribe([&] {
    calls.push_back(1);
    // This removes an entry the raise has not reached yet. The one behind it must still get its
    // call, so the removal may not make the raise skip an entry.
    e.Unsubscribe(&owner);
  });
  e.Subscribe(&owner, [&] { calls.push_back(2); });
  e.Subscribe([&] { calls.push_back(3); });
  e.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST(Event, ThrowingSubscriberStopsTheRaiseAndReachesTheRaiser) {
  Event<> e("onChanged");
  std::vector<int> calls;
  e.Subscribe([&] { calls.push_back(1); });
  e.Subscribe([&] { throw std::runtime_error("boom"); });
  e.Subscribe([&] { calls.push_back(3); });
  EXPECT_THROW(e.Raise(), std::runtime_error);
  EXPECT_EQ(calls, (std::vector<int>{1}));
}

TEST(Event, TryRaiseLogsTheEventNameAndStopsAtTheThrowingSubscriber) {
  LogCapture log;
  Event<float> e("onFrameDelta");
  std::vector<int> calls;
  e.Subscribe([&](float) { calls.push_back(1); });
  e.Subscribe([&](float) { throw std::runtime_error("boom"); });
  e.Subscribe([&](float) { calls.push_back(3); });
  EXPECT_FALSE(e.TryRaise(0.5f));
  EXPECT_EQ(calls, (std::vector<int>{1}));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].first, engine::LogLevel::Error);
  EXPECT_EQ(log.Lines()[0].second, "Event \"onFrameDelta\": a subscriber failed: boom");
  // The list is intact: the next raise calls every subscriber again up to the thrower.
  EXPECT_FALSE(e.TryRaise(0.5f));
  EXPECT_EQ(calls, (std::vector<int>{1, 1}));
}

TEST(Event, TryRaiseCatchesExceptionsThatAreNotStdExceptions) {
  LogCapture log;
  Event<> e("odd");
  // An int carries no what() text, so the log line ends in a fixed phrase instead.
  e.Subscribe([] { throw 42; });
  EXPECT_FALSE(e.TryRaise());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].second, "Event \"odd\": a subscriber failed: unknown exception");
}

TEST(Event, ClearDuringRaiseStopsTheRemainingSubscribers) {
  Event<> e;
  std::vector<int> calls;
  e.Subscribe([&] {
    calls.push_back(1);
    // The subscriber empties the list that holds it while its own call is still running.
    e.Clear();
  });
  e.Subscribe([&] { calls.push_back(2); });
  e.Raise();
  EXPECT_EQ(calls, (std::vector<int>{1}));
  EXPECT_TRUE(e.Empty());
}

}  // namespace
