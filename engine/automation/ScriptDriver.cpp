/*
 * Plays a text script against the engine. LoadText splits the text into words and rejects unknown
 * commands before anything runs; Tick, meant to be called once per frame, then executes lines
 * until one of them has to wait for time, frames or a drag. Steps and checks report failure as a
 * returned message and success as an empty optional; a message that reaches Tick ends the script
 * and asks the engine to quit with code 1. Added checks and commands live in tables shared by all
 * drivers.
 */
#include "engine/automation/ScriptDriver.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/automation/PointResolver.h"
#include "engine/io/Log.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Engine.h"
#include "engine/platform/Input.h"
#include "engine/render/ShapeCache.h"
#include "engine/time/DeviceClock.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Built on first use, so that a module can register before any driver exists.
std::map<std::string, ScriptDriver::Check>& Checks() {
  static std::map<std::string, ScriptDriver::Check> c;
  return c;
}
std::map<std::string, ScriptDriver::Command>& Commands() {
  static std::map<std::string, ScriptDriver::Command> c;
  return c;
}

bool ToDouble(const std::string& s, double& out) {
  const char* b = s.data();
  const char* e = b + s.size();
  // from_chars accepts no leading plus, so one is skipped: "+3600" reads as 3600.
  if (b != e && *b == '+') ++b;
  auto r = std::from_chars(b, e, out);
  // The whole word has to be a number; "12px" stops at the p and is refused.
  return r.ec == std::errc() && r.ptr == e;
}

// Splits a line into words; "double quotes" keep spaces together.
ScriptDriver::Args Split(const std::string& line) {
  ScriptDriver::Args out;
  std::string cur;
  // `any` records that a word has begun even if it has no characters, so "" gives an empty word
  // instead of vanishing. A quote left open runs to the end of the line.
  bool quoted = false, any = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (any) out.push_back(cur);
      cur.clear();
      any = false;
    } else {
      cur.push_back(c);
      any = true;
    }
  }
  if (any) out.push_back(cur);
  return out;
}

std::string Join(const ScriptDriver::Args& w, size_t from) {
  std::string s;
  // Words come back with one space between them, whatever stood in the script; text with wider
  // gaps has to be quoted. A start past the last word gives an empty text.
  for (size_t i = from; i < w.size(); ++i) s += (i > from ? " " : "") + w[i];
  return s;
}

std::optional<KeyCode> KeyByName(const std::string& n) {
  static const std::map<std::string, KeyCode> named = {
      {"escape", kKeyEscape}, {"back", kKeyBack},   {"return", kKeyReturn},
      {"enter", kKeyReturn},  {"space", kKeySpace}, {"left", kKeyLeft},
      {"right", kKeyRight},   {"up", kKeyUp},       {"down", kKeyDown}};
  if (auto it = named.find(n); it != named.end()) return it->second;
  // A single letter or digit is its own key code, in lower case, so "A" and "a" name the same key.
  if (n.size() == 1 && std::isalnum(static_cast<unsigned char>(n[0])))
    return static_cast<KeyCode>(std::tolower(static_cast<unsigned char>(n[0])));
  return std::nullopt;
}

// More than one colour in the picture: the frame is not blank.
std::optional<std::string> NotBlank(const std::vector<uint8_t>& rgba) {
  if (rgba.size() < 8) return "the picture is empty";
  std::set<uint32_t> colours;
  // Looks at one pixel in seven (28 bytes apart) and leaves alpha out; the 17th colour found ends
  // the search early.
  for (size_t i = 0; i + 3 < rgba.size(); i += 4 * 7) {
    colours.insert(static_cast<uint32_t>(rgba[i]) << 16 | rgba[i + 1] << 8 | rgba[i + 2]);
    if (colours.size() > 16) return std::nullopt;
  }
  return colours.size() > 1 ? std::nullopt
                            : std::optional<std::string>("the picture is one plain colour");
}

bool LoadPng(const std::string& path, std::vector<uint8_t>& rgba, int& w, int& h) {
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) return false;
  // Brings whatever format the file had to four bytes per pixel in the order R, G, B, A, which the
  // picture checks index directly.
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!c) return false;
  w = c->w;
  h = c->h;
  rgba.resize(static_cast<size_t>(w * h * 4));
  // Copied row by row, because a surface's rows may be padded: its pitch can be larger than w * 4.
  for (int y = 0; y < h; ++y)
    std::memcpy(rgba.data() + y * w * 4, static_cast<uint8_t*>(c->pixels) + y * c->pitch,
                static_cast<size_t>(w * 4));
  SDL_FreeSurface(c);
  return true;
}

}  // namespace

ScriptDriver::ScriptDriver(Engine& engine) : engine_(engine) {
  // The listener holds `this`, so the destructor has to remove it before the driver is gone.
  logListener_ = Log::AddListener([this](LogLevel, std::string_view m) {
    // Keeps the first 20000 messages and drops later ones, which the log checks therefore do not
    // see.
    if (log_.size() < 20000) log_.emplace_back(m);
  });
}

ScriptDriver::~ScriptDriver() {
  Log::RemoveListener(logListener_);
}

void ScriptDriver::RegisterCheck(const std::string& name, Check check) {
  // A second registration under the same name replaces the first.
  Checks()[name] = std::move(check);
}
void ScriptDriver::RegisterCommand(const std::string& name, Command command) {
  Commands()[name] = std::move(command);
}

bool ScriptDriver::LoadFile(const std::string& path, std::string& error) {
  std::ifstream f(path);
  if (!f) {
    error = "cannot read the script " + path;
    return false;
  }
  std::stringstream ss;
  ss << f.rdbuf();
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path becomes
  // the name used in messages.
  std::string base = path.substr(path.find_last_of('/') + 1);
  return LoadText(ss.str(), base, error);
}

bool ScriptDriver::LoadText(const std::string& text, const std::string& name, std::string& error) {
  static const std::set<std::string> known = {
      "wait",          "frames",      "tap",       "press",         "move",
      "release",       "drag",        "key",       "back",          "background",
      "foreground",    "clock",       "timescale", "screenshot",    "echo",
      "assert",        "quit",        "try",       "shape-cache",   "draw-batching",
      "record-frames", "frame-stats", "clipboard", "clipboard-from"};
  name_ = name;
  lines_.clear();
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    // getline leaves the carriage return of a Windows line ending, which would otherwise stick to
    // the last word.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    size_t hash = raw.find('#');
    // A # begins a comment only when no quote stands before it, so echo "#1" keeps its text.
    if (hash != std::string::npos && raw.find('"') > hash) raw = raw.substr(0, hash);
    Args w = Split(raw);
    if (w.empty()) continue;
    // Checks the first word, and the next one as long as the word before it is "try": in "try tap
    // 10 20" both "try" and "tap" are looked up and the loop stops at 10. Commands that modules
    // add must be registered before the script is loaded.
    for (size_t i = 0; i < w.size(); ++i) {
      if (i > 0 && w[i - 1] != "try") break;
      if (!known.count(w[i]) && !Commands().count(w[i])) {
        error = name + ":" + std::to_string(number) + ": unknown command '" + w[i] + "'";
        return false;
      }
    }
    // Guarantees that Execute finds a command after taking "try" off the front.
    if (w.back() == "try") {
      error = name + ":" + std::to_string(number) + ": try needs a command";
      return false;
    }
    lines_.push_back({number, std::move(w)});
  }
  next_ = 0;
  finished_ = false;
  failure_.clear();
  return true;
}

// Stops the script for good; the message carries the script's name and line number and stays in
// failure_.
void ScriptDriver::Fail(const Line& line, const std::string& message) {
  failure_ = name_ + ":" + std::to_string(line.number) + ": " + message;
  Log::Error(failure_);
  finished_ = true;
  engine_.RequestQuit(1);
}

// On success `i` moves past the words used, one for @Node/Path and two for X Y, so that a caller
// can go on reading there; drag reads its two points this way, in either form. On failure `i` and
// `out` stay as they were.
std::optional<std::string> ScriptDriver::ParsePoint(const Args& w, size_t& i, Vec2& out) const {
  if (i >= w.size()) return "a point is missing (X Y or @Node/Path)";
  if (w[i][0] == '@') {
    std::string path = w[i].substr(1);
    Node* n = engine_.Scenes().Find(path);
    if (!n) return "no node at '" + path + "'";
    // An inactive node is refused before its position is asked for.
    if (!n->ActiveInHierarchy()) return "the node '" + path + "' is not active";
    auto p = PointResolvers::Resolve(*n);
    if (!p) return "the node '" + path + "' is not on screen";
    out = *p;
    ++i;
    return std::nullopt;
  }
  double x, y;
  if (i + 1 >= w.size() || !ToDouble(w[i], x) || !ToDouble(w[i + 1], y))
    return "a point is X Y in pixels or @Node/Path";
  out = {static_cast<float>(x), static_cast<float>(y)};
  i += 2;
  return std::nullopt;
}

int ScriptDriver::FingerArg(const Args& w, size_t i) const {
  // Starts behind the point: in "tap 10 20 finger 1" it begins at word 3 and returns 1. Without
  // the word, or with something that is no number after it, the finger is 0.
  for (; i + 1 < w.size(); ++i)
    if (w[i] == "finger") return std::atoi(w[i + 1].c_str());
  return 0;
}

std::optional<std::string> ScriptDriver::RunCheck(const Args& w) {
  if (w.size() < 2) return "assert needs a check";
  const std::string& c = w[1];
  // One lookup serves four checks. For "missing" the node is null by the time the last two tests
  // are reached, but `c` is then neither "active" nor "inactive", so it is not dereferenced.
  auto node = [&](bool mustExist) -> std::optional<std::string> {
    if (w.size() < 3) return c + " needs a node path";
    Node* n = engine_.Scenes().Find(w[2]);
    if (mustExist && !n) return "no node at '" + w[2] + "'";
    if (!mustExist && n) return "there is a node at '" + w[2] + "'";
    if (c == "active" && !n->ActiveInHierarchy()) return "'" + w[2] + "' is not active";
    if (c == "inactive" && n->ActiveInHierarchy()) return "'" + w[2] + "' is active";
    return std::nullopt;
  };
  if (c == "exists" || c == "active" || c == "inactive") return node(true);
  if (c == "missing") return node(false);
  if (c == "text") {
    if (w.size() < 4) return std::string("text needs a node path and a text");
    Node* n = engine_.Scenes().Find(w[2]);
    Text* label = n ? n->GetComponent<Text>() : nullptr;
    if (!label) return "no label at '" + w[2] + "'";
    const std::string want = Join(w, 3);
    // Part of the label is enough: wanting "Level" accepts "Level 12".
    if (label->GetText().find(want) == std::string::npos)
      return "'" + w[2] + "' shows \"" + label->GetText() + "\"";
    return std::nullopt;
  }
  if (c == "near") {
    double x, y, tol = 0.1;
    if (w.size() < 5 || !ToDouble(w[3], x) || !ToDouble(w[4], y) ||
        (w.size() > 5 && !ToDouble(w[5], tol)))
      return "near needs PATH X Y [TOLERANCE] in world units";
    Node* n = engine_.Scenes().Find(w[2]);
    if (!n) return "no node at '" + w[2] + "'";
    Vec3 p = n->Position();
    // Distance in x and y; z plays no part.
    if (std::hypot(p.x - x, p.y - y) > tol)
      return "'" + w[2] + "' is at " + std::to_string(p.x) + " " + std::to_string(p.y);
    return std::nullopt;
  }
  if (c == "clipboard-has") {
    std::string text = Join(w, 2);
    std::optional<std::string> held = Clipboard::GetText();
    if (!held) return std::string("the clipboard holds no text");
    if (held->find(text) == std::string::npos)
      return "the clipboard's text has no \"" + text + "\"";
    return std::nullopt;
  }
  if (c == "log-contains" || c == "log-lacks") {
    std::string text = Join(w, 2);
    bool found = false;
    // Searches what this driver has heard since it was constructed, not just since the script
    // began.
    for (auto& l : log_)
      if (l.find(text) != std::string::npos) found = true;
    if (c == "log-contains" && !found) return "the log has no line with \"" + text + "\"";
    if (c == "log-lacks" && found) return "the log has a line with \"" + text + "\"";
    return std::nullopt;
  }
  if (c == "not-blank") {
    std::vector<uint8_t> px;
    int pw, ph;
    if (w.size() >= 3) {
      if (!LoadPng(w[2], px, pw, ph)) return "cannot read the picture " + w[2];
    } else {
      // The frame is drawn first, so that the pixels read belong to the present state; the pixel
      // check does the same.
      engine_.DrawForReading();
      if (!engine_.GetRenderer().ReadPixels(px, pw, ph)) return "cannot read the frame";
    }
    return NotBlank(px);
  }
  if (c == "same-picture") {
    // Two screenshots that should look alike: the mean difference per colour channel, and the
    // share of pixels that differ by more than a glance would forgive.
    double mean = 1, share = 0.5;
    if (w.size() < 4) return "same-picture FILE FILE [MEAN] [PERCENT]";
    if ((w.size() > 4 && !ToDouble(w[4], mean)) || (w.size() > 5 && !ToDouble(w[5], share)))
      return "same-picture needs numbers";
    std::vector<uint8_t> a, b;
    int aw, ah, bw, bh;
    if (!LoadPng(w[2], a, aw, ah)) return "cannot read the picture " + w[2];
    if (!LoadPng(w[3], b, bw, bh)) return "cannot read the picture " + w[3];
    if (aw != bw || ah != bh) return "the pictures differ in size";
    double total = 0;
    size_t differing = 0;
    for (size_t i = 0; i + 3 < a.size(); i += 4) {
      int worst = 0;
      for (size_t k = 0; k < 3; ++k) {
        // Works in int, since the difference of two bytes can be negative.
        int d = std::abs(static_cast<int>(a[i + k]) - static_cast<int>(b[i + k]));
        total += d;
        worst = std::max(worst, d);
      }
      // One channel more than 24 steps off is enough: 100,100,100 against 130,100,100 adds 30 to
      // the total and counts the pixel as differing.
      if (worst > 24) ++differing;
    }
    const double pixels = static_cast<double>(a.size() / 4);
    const double meanDiff = total / (pixels * 3);
    const double sharePct = 100.0 * static_cast<double>(differing) / pixels;
    // Either limit fails the check. With the defaults, 60 differing pixels in a picture of 100 x
    // 100 are 0.6%, above 0.5, even when the mean is small.
    if (meanDiff > mean || sharePct > share)
      return "the pictures differ: mean " + std::to_string(meanDiff) + " per channel, " +
             std::to_string(sharePct) + "% of the pixels clearly";
    Log::Info("same-picture: mean " + std::to_string(meanDiff) + ", " + std::to_string(sharePct) +
              "% of the pixels clearly apart");
    return std::nullopt;
  }
  if (c == "pixel") {
    // X, Y, R, G, B and the tolerance, in the order of the words; the 8 stays when no tolerance is
    // given.
    double v[6] = {0, 0, 0, 0, 0, 8};
    if (w.size() < 7) return "pixel needs X Y R G B [TOLERANCE]";
    for (size_t k = 0; k < 6 && k + 2 < w.size(); ++k)
      if (!ToDouble(w[k + 2], v[k])) return "pixel needs numbers";
    std::vector<uint8_t> px;
    int pw, ph;
    engine_.DrawForReading();
    if (!engine_.GetRenderer().ReadPixels(px, pw, ph)) return "cannot read the frame";
    int x = static_cast<int>(v[0]), y = static_cast<int>(v[1]);
    if (x < 0 || y < 0 || x >= pw || y >= ph) return "the pixel is outside the screen";
    // Rows follow one another at 4 bytes a pixel: in a frame 100 wide, pixel 3,2 starts at (2 *
    // 100 + 3) * 4 = 812.
    const uint8_t* p = &px[static_cast<size_t>((y * pw + x) * 4)];
    for (int k = 0; k < 3; ++k)
      if (std::fabs(p[k] - v[2 + k]) > v[5])
        return "pixel " + std::to_string(x) + "," + std::to_string(y) + " is " +
               std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]);
    return std::nullopt;
  }
  // Looked up last, so a registered check cannot take over a built-in name. It receives the words
  // after its own name.
  auto it = Checks().find(c);
  if (it == Checks().end()) return "unknown check '" + c + "'";
  return it->second(Args(w.begin() + 2, w.end()));
}

// Carries out one line without blocking. A step that takes time just sets waitFrames_, waitUntil_
// or drag_ and returns; Tick does the waiting.
std::optional<std::string> ScriptDriver::Execute(const Line& line) {
  const Args& w = line.words;
  const std::string& cmd = w[0];
  double num = 0;
  if (cmd == "try") {
    // A step a player may or may not manage (a tap on a bubble that a creature covers): its
    // failure is logged and the script goes on.
    Line rest{line.number, Args(w.begin() + 1, w.end())};
    // Runs the rest as a line of its own under the same number, so a wait set by the inner step
    // still holds.
    if (auto e = Execute(rest))
      Log::Info(name_ + ":" + std::to_string(line.number) + ": try: " + *e);
    return std::nullopt;
  }
  if (cmd == "wait") {
    if (w.size() < 2 || !ToDouble(w[1], num) || num < 0) return "wait needs seconds";
    // Stored as a point in time: "wait 2" at 10 seconds ends at 12.
    waitUntil_ = Time::TimeSinceStart() + num;
  } else if (cmd == "frames") {
    if (w.size() < 2 || !ToDouble(w[1], num) || num < 0) return "frames needs a count";
    // A fraction is dropped, so 2.9 waits 2 frames; 0 sets no wait and the next line runs in the
    // same Tick.
    waitFrames_ = static_cast<long long>(num);
  } else if (cmd == "tap" || cmd == "press" || cmd == "move" || cmd == "release") {
    size_t i = 1;
    Vec2 p{};
    // A release may leave its point out ("release" or "release finger 1"); the finger then lifts
    // where it is now.
    bool hasPoint = !(cmd == "release" && (w.size() == 1 || w[1] == "finger"));
    if (hasPoint)
      if (auto e = ParsePoint(w, i, p)) return e;
    int finger = FingerArg(w, i);
    if (!hasPoint) {
      const Touch* t = Input::FindTouch(finger);
      p = t ? t->position : Vec2{};
    }
    // A tap queues both Down and Up, a press leaves the finger down, and a later release lifts it.
    if (cmd == "tap" || cmd == "press") Input::QueuePointer(finger, Input::PointerAction::Down, p);
    if (cmd == "move") Input::QueuePointer(finger, Input::PointerAction::Move, p);
    if (cmd == "tap" || cmd == "release") Input::QueuePointer(finger, Input::PointerAction::Up, p);
    // Lets a frame go by, so that the queued input can be handled before the next line runs.
    waitFrames_ = 1;
  } else if (cmd == "drag") {
    size_t i = 1;
    Drag d;
    if (auto e = ParsePoint(w, i, d.from)) return e;
    if (auto e = ParsePoint(w, i, d.to)) return e;
    double seconds = 0.3;
    if (i < w.size() && !ToDouble(w[i], seconds)) return "drag takes its time in seconds";
    // One step per frame: 0.5 seconds at 60 frames per second are 30. At least 2, so that very
    // short or zero times still move and the division in Tick has a divisor.
    d.steps = std::max(2, static_cast<int>(seconds * Time::TargetFrameRate()));
    Input::QueuePointer(d.finger, Input::PointerAction::Down, d.from);
    drag_ = d;
  } else if (cmd == "key" || cmd == "back") {
    std::string name = cmd == "back" ? "back" : (w.size() > 1 ? w[1] : "");
    auto k = KeyByName(name);
    if (!k) return "unknown key '" + name + "'";
    // Down and up are queued together; a script cannot hold a key.
    Input::QueueKey(*k, true);
    Input::QueueKey(*k, false);
    waitFrames_ = 1;
  } else if (cmd == "background") {
    engine_.SendToBackground();
  } else if (cmd == "foreground") {
    engine_.BringToForeground();
  } else if (cmd == "clock") {
    if (w.size() < 2 || !ToDouble(w[1], num)) return "clock needs seconds (+3600, -60)";
    DeviceClock::Advance(num);
  } else if (cmd == "timescale") {
    if (w.size() < 2 || !ToDouble(w[1], num) || num < 0) return "timescale needs a scale";
    Time::SetTimeScale(static_cast<float>(num));
  } else if (cmd == "screenshot") {
    if (w.size() < 2) return "screenshot needs a file name";
    if (!engine_.Screenshot(w[1])) return "could not write the screenshot " + w[1];
    // Set only once the picture has been written.
    lastScreenshot_ = w[1];
    Log::Info("screenshot " + w[1]);
  } else if (cmd == "record-frames") {
    if (w.size() < 2 || (w[1] != "on" && w[1] != "off")) return "record-frames on|off";
    engine_.RecordFrames(w[1] == "on");
  } else if (cmd == "frame-stats") {
    // The frames recorded so far, as one JSON object in a file: the median and 99th percentile
    // of their time, the most draw calls and distinct textures of any of them, and each frame's
    // time in the order played (to see which frames stand out).
    if (w.size() < 2) return "frame-stats needs a file name";
    std::vector<double> ms;
    int calls = 0, textures = 0;
    for (const auto& s : engine_.RecordedFrames()) {
      ms.push_back(s.milliseconds);
      calls = std::max(calls, s.drawCalls);
      textures = std::max(textures, s.distinctTextures);
    }
    if (ms.empty()) return "no frames were recorded";
    // Sorting loses the order played, which frame_ms needs, so a copy is kept.
    const std::vector<double> played = ms;
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) {
      // Reads a real frame's time, without interpolation: of 4 frames the median is index 2 and
      // the 99th percentile index 3. The list is not empty here, so size() - 1 cannot wrap.
      return ms[std::min(ms.size() - 1, static_cast<size_t>(q * ms.size()))];
    };
    std::ofstream out(w[1], std::ios::trunc);
    out << "{\"frames\":" << ms.size() << ",\"median_ms\":" << at(0.5) << ",\"p99_ms\":" << at(0.99)
        << ",\"draw_calls\":" << calls << ",\"distinct_textures\":" << textures
        << ",\"frame_ms\":[";
    for (size_t i = 0; i < played.size(); ++i) out << (i ? "," : "") << played[i];
    out << "]}\n";
    // Writing to a stream that failed to open does nothing, so this one test covers that case too.
    if (!out) return "could not write " + w[1];
  } else if (cmd == "shape-cache") {
    if (w.size() < 2 || (w[1] != "on" && w[1] != "off")) return "shape-cache on|off";
    ShapeCache::SetEnabled(w[1] == "on");
    // Cleared on both switches, so that shapes cached under the earlier setting are not reused.
    engine_.GetRenderer().Shapes().Clear();
  } else if (cmd == "draw-batching") {
    if (w.size() < 2 || (w[1] != "on" && w[1] != "off")) return "draw-batching on|off";
    // Comes before the switch, so that what is already queued is drawn under the old setting.
    engine_.GetRenderer().Flush();
    Renderer::SetBatching(w[1] == "on");
  } else if (cmd == "clipboard") {
    Clipboard::SetText(Join(w, 1));
  } else if (cmd == "clipboard-from") {
    if (w.size() < 2) return "clipboard-from needs a FILE";
    // Binary, so that line endings reach the clipboard as they are in the file.
    std::ifstream in(w[1], std::ios::binary);
    if (!in) return "cannot read " + w[1];
    std::ostringstream text;
    text << in.rdbuf();
    if (!Clipboard::SetText(text.str())) return w[1] + " is too large for the clipboard";
  } else if (cmd == "echo") {
    Log::Info(Join(w, 1));
  } else if (cmd == "assert") {
    if (auto e = RunCheck(w)) return "assertion failed: " + Join(w, 1) + ": " + *e;
  } else if (cmd == "quit") {
    finished_ = true;
    // Without a number the exit code is 0; finished_ keeps the following lines from running.
    engine_.RequestQuit(w.size() > 1 ? std::atoi(w[1].c_str()) : 0);
  } else if (auto it = Commands().find(cmd); it != Commands().end()) {
    return it->second(Args(w.begin() + 1, w.end()));
  }
  return std::nullopt;
}

// A running drag comes first, then the frame count, then the time; script lines are read when none
// of them is pending.
void ScriptDriver::Tick() {
  if (finished_) return;
  if (drag_) {
    Drag& d = *drag_;
    // Counted before use, because Down at the start was queued with the command: with 30 steps the
    // first move is at 1/30 and the last exactly at the end point.
    ++d.step;
    float t = static_cast<float>(d.step) / static_cast<float>(d.steps);
    Vec2 p = d.from + (d.to - d.from) * std::min(1.0f, t);
    Input::QueuePointer(d.finger, Input::PointerAction::Move, p);
    if (d.step >= d.steps) {
      Input::QueuePointer(d.finger, Input::PointerAction::Up, d.to);
      // `d` refers into drag_, so it must not be used after this.
      drag_.reset();
      waitFrames_ = 1;
    }
    return;
  }
  if (waitFrames_ > 0) {
    --waitFrames_;
    return;
  }
  if (waitUntil_ >= 0) {
    // The small margin lets a time that falls short of the goal through rounding count as reached.
    if (Time::TimeSinceStart() + 1e-9 < waitUntil_) return;
    // A negative value means that no wait is set.
    waitUntil_ = -1;
  }
  while (next_ < lines_.size() && !finished_) {
    // next_ moves on before the line runs, so no line runs twice. `line` refers into lines_, so a
    // command must not load another script into this driver while it runs.
    const Line& line = lines_[next_++];
    try {
      if (auto error = Execute(line)) {
        Fail(line, *error);
        return;
      }
    } catch (const std::exception& e) {
      // An exception from a check or command is reported like any other failed line instead of
      // leaving Tick.
      Fail(line, e.what());
      return;
    }
    // Lines that set no wait, such as echo or assert, run one after another in the same Tick.
    if (waitFrames_ > 0 || waitUntil_ >= 0 || drag_) return;
  }
  // A wait set by the last line is still served, since the return above comes first; the quit with
  // code 0 follows in a later Tick.
  if (next_ >= lines_.size() && !finished_) {
    finished_ = true;
    engine_.RequestQuit(0);
  }
}

}  // namespace engine
