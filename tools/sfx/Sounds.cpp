/*
 * Builds each game sound from layered tones, noise bursts and bells, and lists them in one table.
 * AllSounds pairs a file name with a function, and a recipe runs only when that function is
 * called. An effect recipe creates a Synth of a fixed length in seconds, adds its layers at chosen
 * start times, calls Finish last and returns the Synth by value. Music goes through Loop, which
 * lays bass, pad, arpeggio and beat under a melody. The epoch tracks first pass through EpochLoop,
 * which turns a compact EpochTune into the chords and melody that Loop expects.
 */
#include "Sounds.h"

#include <array>
#include <cstddef>
#include <string>
#include <utility>

namespace sfx {
namespace {

// Shared envelope of the struck sounds: the attack stays at 0.003 while decay and release vary.
// Bursts of 8 to 12 ms pass a release of about 0.004, because the default 0.02 would be longer
// than the whole burst.
Envelope Pluck(double decay, double release = 0.02) {
  return {.attack = 0.003, .release = release, .decay = decay};
}

// The falling tone gives the click its pitch and the 10 ms of noise its edge. The tone ends at
// 0.035 s, leaving 5 ms of the 0.04 s buffer after it.
Synth Click() {
  Synth s(0.04);
  s.Add(Tone{.wave = Wave::Sine,
             .length = 0.035,
             .from = 1900,
             .to = 1500,
             .level = 0.8,
             .envelope = Pluck(90)});
  s.Add(Noise{.length = 0.01, .level = 0.3, .envelope = Pluck(300, 0.004), .lowpassFrom = 6000});
  s.Finish(0.7);
  return s;
}

// Same build as Click, but a triangle wave that starts lower and falls less (1400 to 1250 instead
// of 1900 to 1500), so the two variants stay related yet distinct.
Synth Click2() {
  Synth s(0.04);
  s.Add(Tone{.wave = Wave::Triangle,
             .length = 0.035,
             .from = 1400,
             .to = 1250,
             .level = 0.8,
             .envelope = Pluck(80)});
  s.Add(Noise{.length = 0.008, .level = 0.25, .envelope = Pluck(300, 0.004), .lowpassFrom = 5000});
  s.Finish(0.7);
  return s;
}

// A rising glide for opening, where PopupHide falls. The quieter second layer doubles both end
// frequencies (420 to 840, 950 to 1900) and enters 0.03 s late, but both end at 0.15 s, so
// changing one length means changing the other.
Synth PopupShow() {
  Synth s(0.16);
  s.Add(Tone{.wave = Wave::Sine,
             .length = 0.15,
             .from = 420,
             .to = 950,
             .level = 0.7,
             .envelope = {.attack = 0.01, .release = 0.05, .decay = 8}});
  s.Add(Tone{.wave = Wave::Triangle,
             .start = 0.03,
             .length = 0.12,
             .from = 840,
             .to = 1900,
             .level = 0.2,
             .envelope = {.attack = 0.01, .release = 0.05, .decay = 10}});
  s.Finish(0.6);
  return s;
}

// Falls from 850 to 360, roughly PopupShow's main glide backwards, in a slightly shorter buffer
// and with a single layer.
Synth PopupHide() {
  Synth s(0.14);
  s.Add(Tone{.wave = Wave::Sine,
             .length = 0.13,
             .from = 850,
             .to = 360,
             .level = 0.7,
             .envelope = {.attack = 0.005, .release = 0.05, .decay = 10}});
  s.Finish(0.55);
  return s;
}

// The pop is a fast upward glide plus noise whose cutoff drops from 3500 to 900. The faint high
// blip enters at 0.05 s, while the main glide is still sounding until 0.09 s, and ends at 0.15 s,
// inside the 0.16 s buffer.
Synth BubbleOpen() {
  Synth s(0.16);
  s.Add(Tone{.wave = Wave::Sine,
             .length = 0.09,
             .from = 320,
             .to = 1300,
             .level = 0.9,
             .envelope = Pluck(30, 0.03)});
  s.Add(Noise{.length = 0.04,
              .level = 0.35,
              .envelope = Pluck(80, 0.01),
              .lowpassFrom = 3500,
              .lowpassTo = 900});
  s.Add(Tone{.wave = Wave::Sine,
             .start = 0.05,
             .length = 0.1,
             .from = 1500,
             .to = 1700,
             .level = 0.2,
             .envelope = Pluck(35)});
  s.Finish(0.8);
  return s;
}

Synth CreatureClick() {
  Synth s(0.1);
  s.Add(Tone{.wave = Wave::Triangle,
             .length = 0.09,
             .from = 620,
             .to = 430,
             .level = 0.9,
             .envelope = Pluck(35, 0.03),
             .lowpass = 3000});
  s.Finish(0.7);
  return s;
}

Synth CreatureMerge() {
  Synth s(0.55);
  // Two tones slide together, then a bright little chord rings out.
  s.Add(Tone{.wave = Wave::Sine,
             .length = 0.12,
             .from = 330,
             .to = 523,
             .level = 0.5,
             .envelope = {.attack = 0.01, .release = 0.02}});
  // This glide falls from 784 while the first rises from 330; both reach 523 at 0.12 s. That is
  // the pitch of note 72, the chord's lowest, so the merge flows into the chord.
  s.Add(Tone{.wave = Wave::Sine,
             .length = 0.12,
             .from = 784,
             .to = 523,
             .level = 0.4,
             .envelope = {.attack = 0.01, .release = 0.02}});
  const std::array<int, 3> chord = {72, 76, 79};
  for (std::size_t i = 0; i < chord.size(); ++i) {
    // The first bell starts at 0.12, just as the glides end, and the others follow 0.035 s apart.
    // Moving the glides' length means moving this offset and the noise burst at 0.11 too.
    s.Bell(0.12 + 0.035 * static_cast<double>(i), 0.4, Midi(chord[i]), 0.35, 7);
  }
  s.Add(Noise{.start = 0.11,
              .length = 0.05,
              .level = 0.15,
              .envelope = Pluck(60, 0.01),
              .lowpassFrom = 7000,
              .highpass = true});
  s.Finish(0.85);
  return s;
}

Synth NewEpoch() {
  Synth s(1.35);
  // A short fanfare: an arpeggio up to the octave and a held major chord.
  const std::array<int, 4> run = {60, 64, 67, 72};
  // Notes start every 0.11 s but last 0.13 s, so neighbours overlap by 0.02 s. The fourth runs
  // from 0.33 to 0.46 s, exactly where the held chord begins; a change of step or length has to
  // move the 0.46 used below.
  for (std::size_t i = 0; i < run.size(); ++i) {
    s.Add(Tone{.wave = Wave::Square,
               .start = 0.11 * static_cast<double>(i),
               .length = 0.13,
               .from = Midi(run[i]),
               .level = 0.3,
               .envelope = Pluck(4, 0.03),
               .lowpass = 2600,
               .duty = 0.3});
  }
  // Each chord note is kept at level 0.18 because four of them sound together with the bell and
  // the bass. They end at 0.46 + 0.85 = 1.31 s, just inside the 1.35 s buffer.
  for (int note : {72, 76, 79, 84}) {
    s.Add(Tone{.wave = Wave::Square,
               .start = 0.46,
               .length = 0.85,
               .from = Midi(note),
               .level = 0.18,
               .envelope = {.attack = 0.02, .release = 0.35, .decay = 1.5},
               .lowpass = 2200,
               .vibratoHz = 5.5,
               .vibratoDepth = 0.12,
               .duty = 0.35});
  }
  s.Bell(0.46, 0.85, Midi(96), 0.15, 4);
  s.Add(Tone{.wave = Wave::Triangle,
             .start = 0.46,
             .length = 0.8,
             .from = Midi(48),
             .level = 0.4,
             .envelope = {.attack = 0.01, .release = 0.3, .decay = 2}});
  s.Finish(0.85);
  return s;
}

Synth NewCreature() {
  Synth s(0.85);
  // G, C and E: a C major chord with its fifth at the bottom, so the jingle climbs to a bright top
  // note. The shimmer of noise below starts at 0.18 s, together with the third bell.
  const std::array<int, 3> notes = {79, 84, 88};
  for (std::size_t i = 0; i < notes.size(); ++i) {
    s.Bell(0.09 * static_cast<double>(i), 0.7, Midi(notes[i]), 0.45, 5);
  }
  s.Add(Noise{.start = 0.18,
              .length = 0.5,
              .level = 0.05,
              .envelope = {.decay = 6},
              .lowpassFrom = 9000,
              .highpass = true});
  s.Finish(0.8);
  return s;
}

Synth Upgrade() {
  Synth s(0.6);
  s.Add(Tone{.wave = Wave::Square,
             .length = 0.3,
             .from = 300,
             .to = 900,
             .level = 0.25,
             .envelope = {.attack = 0.01, .release = 0.05},
             .lowpass = 2500,
             .vibratoHz = 18,
             .vibratoDepth = 0.4,
             .duty = 0.25});
  // The first bell overlaps the last 0.02 s of the sweep, so there is no hole between them. Both
  // bells end at exactly 0.6 s, the buffer length (0.28 + 0.32 and 0.33 + 0.27); a later start
  // needs an equally shorter length.
  s.Bell(0.28, 0.32, Midi(84), 0.45, 8);
  s.Bell(0.33, 0.27, Midi(91), 0.3, 9);
  s.Finish(0.8);
  return s;
}

Synth UIToMap() {
  Synth s(0.42);
  // A whoosh: noise whose brightness rises and falls.
  s.Add(Noise{.length = 0.2,
              .level = 0.7,
              .envelope = {.attack = 0.15, .release = 0.01},
              .lowpassFrom = 400,
              .lowpassTo = 3500});
  // The second half takes over at 0.2 s, when the first ends, and starts at the same level and the
  // same cutoff of 3500. The first half's short release and this short attack keep the dip at the
  // seam brief; a mismatch in level or cutoff would make the join audible.
  s.Add(Noise{.start = 0.2,
              .length = 0.22,
              .level = 0.7,
              .envelope = {.attack = 0.005, .release = 0.2},
              .lowpassFrom = 3500,
              .lowpassTo = 300});
  s.Add(Tone{.wave = Wave::Sine,
             .start = 0.05,
             .length = 0.3,
             .from = 300,
             .to = 600,
             .level = 0.12,
             .envelope = {.attack = 0.1, .release = 0.15}});
  s.Finish(0.7);
  return s;
}

Synth CreaturePassiveClick() {
  Synth s(0.3);
  // The classic coin: a short B5, then a ringing E6.
  s.Add(Tone{.wave = Wave::Square,
             .length = 0.06,
             .from = Midi(83),
             .level = 0.35,
             .envelope = {.attack = 0.002, .release = 0.005},
             .lowpass = 5000});
  // Starts the moment the first note ends, and 0.06 + 0.24 fills the 0.3 s buffer exactly, so the
  // two lengths have to be changed together.
  s.Add(Tone{.wave = Wave::Square,
             .start = 0.06,
             .length = 0.24,
             .from = Midi(88),
             .level = 0.35,
             .envelope = Pluck(9, 0.05),
             .lowpass = 5000});
  s.Finish(0.65);
  return s;
}

Synth CrystalOpen() {
  Synth s(0.75);
  s.Add(Noise{.length = 0.03,
              .level = 0.5,
              .envelope = Pluck(120, 0.01),
              .lowpassFrom = 9000,
              .highpass = true});
  // Frequencies in hertz, handed to Bell directly and not through Midi as in the other recipes.
  // They enter 0.05 s apart, from 0.01 to 0.21 s.
  const std::array<double, 5> partials = {1760, 2637, 3322, 4186, 5274};
  for (std::size_t i = 0; i < partials.size(); ++i) {
    s.Bell(0.01 + 0.05 * static_cast<double>(i), 0.65, partials[i], 0.25, 5.5);
  }
  s.Finish(0.75);
  return s;
}

Synth CreaturePurchase() {
  Synth s(0.42);
  s.Add(Noise{.length = 0.12,
              .level = 0.35,
              .envelope = Pluck(25, 0.03),
              .lowpassFrom = 9000,
              .highpass = true});
  s.Add(Tone{.wave = Wave::Square,
             .start = 0.04,
             .length = 0.07,
             .from = Midi(86),
             .level = 0.3,
             .envelope = {.attack = 0.002, .release = 0.01},
             .lowpass = 5000});
  s.Add(Tone{.wave = Wave::Square,
             .start = 0.11,
             .length = 0.3,
             .from = Midi(91),
             .level = 0.3,
             .envelope = Pluck(8, 0.05),
             .lowpass = 5000});
  s.Finish(0.7);
  return s;
}

// The tone drops by more than three octaves, from 620 to 70, with a fast, deep vibrato that makes
// it wobble. The noise darkens alongside, its cutoff falling from 3000 to 300, and ends at 0.35 s,
// before the tone does at 0.5 s.
Synth KillableCreatureDeath() {
  Synth s(0.55);
  s.Add(Tone{.wave = Wave::Square,
             .length = 0.5,
             .from = 620,
             .to = 70,
             .level = 0.35,
             .envelope = {.attack = 0.005, .release = 0.1, .decay = 2},
             .lowpass = 1800,
             .vibratoHz = 25,
             .vibratoDepth = 0.6});
  s.Add(Noise{.length = 0.35,
              .level = 0.4,
              .envelope = {.attack = 0.002, .release = 0.1, .decay = 6},
              .lowpassFrom = 3000,
              .lowpassTo = 300});
  s.Finish(0.8);
  return s;
}

// The parts are timed as a sequence: the creak ends at 0.25 s, where the thump starts, and the
// first sparkle bell comes at 0.3 s, over the thump's tail, which lasts until 0.37 s.
Synth ChestOpen() {
  Synth s(0.85);
  // A creaking lid, a thump, and the treasure's sparkle.
  s.Add(Tone{.wave = Wave::Saw,
             .length = 0.25,
             .from = 140,
             .to = 260,
             .level = 0.3,
             .envelope = {.attack = 0.03, .release = 0.05},
             .lowpass = 900,
             .vibratoHz = 30,
             .vibratoDepth = 1.0});
  s.Add(Tone{.wave = Wave::Sine,
             .start = 0.25,
             .length = 0.12,
             .from = 150,
             .to = 60,
             .level = 0.7,
             .envelope = Pluck(25)});
  const std::array<int, 4> sparkle = {84, 88, 91, 96};
  for (std::size_t i = 0; i < sparkle.size(); ++i) {
    s.Bell(0.3 + 0.06 * static_cast<double>(i), 0.5, Midi(sparkle[i]), 0.25, 6);
  }
  s.Finish(0.8);
  return s;
}

Synth Error() {
  Synth s(0.32);
  // Two equal low buzzes of 0.12 s with a 0.03 s gap between them; the second ends at 0.27 s,
  // inside the 0.32 s buffer. The slight drop from 200 to 185 repeats in each.
  for (double start : {0.0, 0.15}) {
    s.Add(Tone{.wave = Wave::Square,
               .start = start,
               .length = 0.12,
               .from = 200,
               .to = 185,
               .level = 0.4,
               .envelope = {.attack = 0.004, .release = 0.03},
               .lowpass = 1400});
  }
  s.Finish(0.6);
  return s;
}

Synth Reward() {
  Synth s(0.95);
  const std::array<int, 4> notes = {72, 76, 79, 84};
  // Each bell is doubled by a short triangle note an octave (12 semitones) lower that starts with
  // it. The start is computed in both calls, so the 0.08 step has to be the same in each.
  for (std::size_t i = 0; i < notes.size(); ++i) {
    s.Bell(0.08 * static_cast<double>(i), 0.8, Midi(notes[i]), 0.4, 4.5);
    s.Add(Tone{.wave = Wave::Triangle,
               .start = 0.08 * static_cast<double>(i),
               .length = 0.15,
               .from = Midi(notes[i] - 12),
               .level = 0.2,
               .envelope = Pluck(12)});
  }
  s.Finish(0.8);
  return s;
}

Synth LevelUp() {
  Synth s(1.05);
  const std::array<int, 6> run = {67, 69, 71, 72, 74, 76};
  // Six notes start every 0.06 s, the last at 0.3 s. It ends at 0.37 s, so the chord at 0.38 s
  // follows almost without a pause.
  for (std::size_t i = 0; i < run.size(); ++i) {
    s.Add(Tone{.wave = Wave::Square,
               .start = 0.06 * static_cast<double>(i),
               .length = 0.07,
               .from = Midi(run[i]),
               .level = 0.25,
               .envelope = {.attack = 0.003, .release = 0.01},
               .lowpass = 3000,
               .duty = 0.25});
  }
  // The chord is written an octave below where it sounds: 72, 76 and 79 become 84, 88 and 91,
  // above the whole run. Chord and bell both end at 1.03 s, inside the 1.05 s buffer.
  for (int note : {72, 76, 79}) {
    s.Add(Tone{.wave = Wave::Square,
               .start = 0.38,
               .length = 0.65,
               .from = Midi(note + 12),
               .level = 0.15,
               .envelope = {.attack = 0.01, .release = 0.3, .decay = 2},
               .lowpass = 2800,
               .vibratoHz = 6,
               .vibratoDepth = 0.15,
               .duty = 0.4});
  }
  s.Bell(0.38, 0.65, Midi(96), 0.2, 4);
  s.Finish(0.85);
  return s;
}

Synth SlotSpin() {
  Synth s(0.42);
  // The lever: ratchet clicks coming faster, over a rising hum.
  double t = 0;
  // Each gap is 0.85 times the one before, so clicks fall at 0, 0.06, 0.111, 0.154 s and so on, 15
  // in all, the last near 0.359 s. The starts close in on 0.06 / 0.15 = 0.4 s without passing it,
  // so the 0.36 limit has to stay below that sum or the loop may not end.
  for (double gap = 0.06; t < 0.36; gap *= 0.85) {
    s.Add(Noise{.start = t,
                .length = 0.012,
                .level = 0.5,
                .envelope = Pluck(200, 0.004),
                .lowpassFrom = 4000});
    t += gap;
  }
  s.Add(Tone{.wave = Wave::Triangle,
             .length = 0.4,
             .from = 180,
             .to = 520,
             .level = 0.3,
             .envelope = {.attack = 0.05, .release = 0.08},
             .lowpass = 1500});
  s.Finish(0.7);
  return s;
}

// Kept to 0.03 s because it is meant to repeat as the reel turns; the noise ends at 0.012 s and
// the tone at 0.025 s.
Synth SlotTick() {
  Synth s(0.03);
  s.Add(Noise{.length = 0.012, .level = 0.6, .envelope = Pluck(250, 0.004), .lowpassFrom = 3500});
  s.Add(Tone{.wave = Wave::Sine,
             .length = 0.025,
             .from = 2100,
             .level = 0.4,
             .envelope = Pluck(160, 0.005)});
  s.Finish(0.55);
  return s;
}

// A low tone falling from 160 to 70 makes the weight of the stop, and 20 ms of noise on top marks
// the moment of impact.
Synth SlotStop() {
  Synth s(0.18);
  s.Add(Tone{.wave = Wave::Sine,
             .length = 0.16,
             .from = 160,
             .to = 70,
             .level = 0.9,
             .envelope = Pluck(28, 0.03)});
  s.Add(Noise{.length = 0.02, .level = 0.5, .envelope = Pluck(150, 0.005), .lowpassFrom = 2500});
  s.Finish(0.8);
  return s;
}

// Writes a loop of `bars` 4/4 bars: a chord per bar (bass, a soft pad, an arpeggio), a melody of
// (beat, beats, note) triples and a light beat.
struct MelodyNote {
  // Both are in beats, and beat counts from the start of the loop, not of the bar: 13.5 is halfway
  // through the second beat of the fourth bar.
  double beat, beats;
  // A MIDI note number, where 60 is middle C and 12 steps make an octave.
  int note;
};

// The number of chords alone sets the length: four chords at 120 beats a minute give 4 * 4 * 0.5 =
// 8 s. The melody is not checked against that, so its notes have to fit within four beats per
// chord. A bpm of zero has no meaning here, as it is the divisor.
Synth Loop(double bpm, const std::vector<std::array<int, 3>>& chords,
           const std::vector<MelodyNote>& melody, Wave lead) {
  double beat = 60.0 / bpm;
  double seconds = beat * 4 * static_cast<double>(chords.size());
  Synth s(seconds, /*loop=*/true);
  for (std::size_t bar = 0; bar < chords.size(); ++bar) {
    const auto& chord = chords[bar];
    double start = beat * 4 * static_cast<double>(bar);
    // Bass on the first and third beats, two octaves below the chord's first note. At 1.8 beats
    // long, each leaves a fifth of a beat before the next, so repeated notes stay separate.
    for (int b = 0; b < 4; b += 2) {
      s.Add(Tone{.wave = Wave::Triangle,
                 .start = start + b * beat,
                 .length = beat * 1.8,
                 .from = Midi(chord[0] - 24),
                 .level = 0.32,
                 .envelope = {.attack = 0.005, .release = 0.08, .decay = 1.2}});
    }
    // The pad holds every chord note for the full bar. Its slow attack and release soften the
    // chord changes, and the low level leaves room for the other parts.
    for (int note : chord) {
      s.Add(Tone{.wave = Wave::Sine,
                 .start = start,
                 .length = beat * 4,
                 .from = Midi(note),
                 .level = 0.06,
                 .envelope = {.attack = 0.3, .release = 0.4},
                 .vibratoHz = 4,
                 .vibratoDepth = 0.08});
    }
    for (int step = 0; step < 8; ++step) {
      // Eight half-beat steps walk the three chord notes in turn, and the last two go up an
      // octave. With the further 12 added below, the chord 60, 64, 67 plays 72, 76, 79, 72, 76,
      // 79, 84, 88.
      int note = chord[static_cast<std::size_t>(step % 3)] + (step >= 6 ? 12 : 0);
      s.Add(Tone{.wave = Wave::Square,
                 .start = start + step * beat / 2,
                 .length = beat / 2,
                 .from = Midi(note + 12),
                 .level = 0.07,
                 .envelope = Pluck(9, 0.03),
                 .lowpass = 2400,
                 .duty = 0.25});
    }
    for (int b = 0; b < 4; ++b) {
      double at = start + b * beat;
      // The low thump lands on the first and third beats, together with the bass, while the noise
      // tick below falls on the half beat after each of the four beats.
      if (b % 2 == 0) {
        s.Add(Tone{.wave = Wave::Sine,
                   .start = at,
                   .length = 0.16,
                   .from = 110,
                   .to = 45,
                   .level = 0.45,
                   .envelope = Pluck(18, 0.03)});
      }
      s.Add(Noise{.start = at + beat / 2,
                  .length = 0.05,
                  .level = 0.09,
                  .envelope = Pluck(60, 0.01),
                  .lowpassFrom = 7000,
                  .highpass = true});
    }
  }
  // Notes last 95% of their written length, so two equal notes in a row are heard as two.
  for (const MelodyNote& m : melody) {
    s.Add(Tone{.wave = lead,
               .start = m.beat * beat,
               .length = m.beats * beat * 0.95,
               .from = Midi(m.note),
               .level = 0.16,
               .envelope = {.attack = 0.01, .release = 0.06, .decay = 1.0},
               .lowpass = 3200,
               .vibratoHz = 5,
               .vibratoDepth = 0.1});
  }
  s.Finish(0.75);
  return s;
}

// The twelve melody notes follow one another without a rest and the last ends on beat 16, which is
// the loop point, 8 s in.
Synth MusicLobby() {
  // C, A minor, F, G at 120 beats a minute: bright and easy.
  return Loop(120, {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}},
              {{0, 1, 76},
               {1, 1, 79},
               {2, 2, 81},
               {4, 1, 79},
               {5, 1, 76},
               {6, 2, 72},
               {8, 1, 74},
               {9, 1, 76},
               {10, 2, 77},
               {12, 1.5, 79},
               {13.5, 0.5, 77},
               {14, 2, 74}},
              Wave::Triangle);
}

// Used as the second lobby track, not as an epoch's. At 112 beats a minute its 16 beats last about
// 8.57 s; the melody again fills them without a rest.
Synth MusicEpoch() {
  // A minor, F, C, G at 112 beats a minute: a little adventure.
  return Loop(112, {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}},
              {{0, 1.5, 69},
               {1.5, 0.5, 72},
               {2, 1, 76},
               {3, 1, 74},
               {4, 2, 72},
               {6, 1, 69},
               {7, 1, 67},
               {8, 1.5, 67},
               {9.5, 0.5, 69},
               {10, 2, 72},
               {12, 1, 71},
               {13, 1, 67},
               {14, 2, 69}},
              Wave::Square);
}

// One epoch's track: a key, a tempo, four chords (scale degree and whether minor), a lead voice
// and a melody walked over the chord tones, so that each epoch has its own colour.
struct EpochTune {
  int key;  // semitones above C
  double bpm;
  // The degree is a distance in semitones above the key, not a step number: 7 is the fifth and 9
  // the sixth. The flag makes the chord minor.
  std::array<std::pair<int, bool>, 4> chords;
  Wave lead;
  int pattern;  // which of the melody patterns below
};

// Folds the root into 55 to 66, so chords of any key stay in one register and bars don't leap by
// an octave. Key 9 with degree 7 gives 16 % 12 = 4, so 52, which is below 55 and becomes 64; the
// minor chord is 64, 67, 71. The second + 12 and % 12 keep a negative sum in range as well.
std::array<int, 3> Triad(int key, int degree, bool minor) {
  int root = 48 + ((key + degree) % 12 + 12) % 12;
  if (root < 55) root += 12;
  return {root, root + (minor ? 3 : 4), root + 7};
}

// Gives each of the first three bars the tune's pattern and the last bar the common ending,
// reading chord tones from that bar's own chord. The same rhythm thus follows the harmony.
Synth EpochLoop(const EpochTune& t) {
  // (beat in the bar, beats, chord tone 0..2, octave up); the fourth bar closes the phrase.
  static const std::vector<std::vector<std::array<double, 4>>> kPatterns = {
      {{0, 1, 2, 1}, {1, 1, 1, 1}, {2, 1.5, 0, 1}, {3.5, 0.5, 1, 1}},
      {{0, 0.5, 0, 1}, {0.5, 0.5, 1, 1}, {1, 1, 2, 1}, {2, 1, 1, 1}, {3, 1, 0, 2}},
      {{0, 1.5, 2, 1}, {1.5, 0.5, 1, 1}, {2, 2, 0, 1}},
      {{0, 0.5, 2, 1},
       {0.5, 0.5, 1, 1},
       {1, 0.5, 0, 1},
       {1.5, 0.5, 1, 1},
       {2, 1, 2, 1},
       {3, 1, 0, 2}},
  };
  // Like each pattern above, it fills exactly four beats; a new one should too, or it leaves a
  // hole or runs into the next bar. It settles on the chord's root for two beats.
  static const std::vector<std::array<double, 4>> kEnding = {
      {0, 1, 1, 1}, {1, 1, 2, 1}, {2, 2, 0, 1}};
  std::vector<std::array<int, 3>> chords;
  for (const auto& [degree, minor] : t.chords) chords.push_back(Triad(t.key, degree, minor));
  std::vector<MelodyNote> melody;
  for (size_t bar = 0; bar < chords.size(); ++bar) {
    // The modulo wraps a pattern number past the end of the table back to its start instead of
    // reading outside it.
    const auto& notes = bar + 1 == chords.size()
                            ? kEnding
                            : kPatterns[static_cast<size_t>(t.pattern) % kPatterns.size()];
    for (const auto& n : notes) {
      int tone = chords[bar][static_cast<size_t>(n[2])] + 12 * static_cast<int>(n[3]);
      // Caps the melody at 88 by dropping a note one octave. In epoch 3's first bar the root is
      // 65, and two octaves up make 89, which becomes 77.
      if (tone > 88) tone -= 12;
      melody.push_back({4.0 * static_cast<double>(bar) + n[0], n[1], tone});
    }
  }
  return Loop(t.bpm, chords, melody, t.lead);
}

// Major chords on I, IV, V, bVII, bVI, bIII; minor on ii, iii, vi and i.
const std::vector<std::pair<int, EpochTune>>& EpochTunes() {
  // Each entry is the epoch number, then key, tempo, chords, lead wave and pattern. The number
  // becomes part of the track's name, so it has to be unique, and it need not be consecutive: 101
  // follows 11. Epoch 1, in key 0, yields chords on 60, 57, 65 and 55: C, A minor, F and G.
  static const std::vector<std::pair<int, EpochTune>> tunes = {
      {1, {0, 96, {{{0, false}, {9, true}, {5, false}, {7, false}}}, Wave::Sine, 0}},
      {2, {2, 88, {{{0, true}, {10, false}, {5, false}, {0, false}}}, Wave::Triangle, 2}},
      {3, {5, 104, {{{0, false}, {7, false}, {9, true}, {5, false}}}, Wave::Triangle, 1}},
      {4, {9, 100, {{{0, true}, {5, true}, {7, true}, {0, true}}}, Wave::Square, 3}},
      {5, {7, 116, {{{0, false}, {5, false}, {0, false}, {7, false}}}, Wave::Sine, 1}},
      {6, {3, 108, {{{0, false}, {9, true}, {2, true}, {7, false}}}, Wave::Triangle, 0}},
      {7, {4, 112, {{{0, true}, {10, false}, {8, false}, {10, false}}}, Wave::Square, 2}},
      {8, {0, 120, {{{5, false}, {7, false}, {4, true}, {9, true}}}, Wave::Triangle, 3}},
      {9, {1, 126, {{{0, true}, {0, true}, {8, false}, {10, false}}}, Wave::Square, 1}},
      {10, {6, 84, {{{0, false}, {4, true}, {5, false}, {5, true}}}, Wave::Sine, 2}},
      {11, {0, 132, {{{0, false}, {10, false}, {5, false}, {0, false}}}, Wave::Square, 3}},
      {101, {4, 138, {{{0, true}, {1, false}, {0, true}, {7, false}}}, Wave::Saw, 1}},
  };
  return tunes;
}

}  // namespace

// The list is built once, on the first call, and the reference stays valid for the rest of the
// program. Building it renders nothing; each call of an entry's make creates a new Synth.
const std::vector<Sound>& AllSounds() {
  static const std::vector<Sound> sounds = [] {
    std::vector<Sound> list = {
        {"click_1", "button click", Click},
        {"click_2", "button click, second variant", Click2},
        {"popup_show", "a window opens", PopupShow},
        {"popup_hide", "a window closes", PopupHide},
        {"bubble_open", "a bubble pops and releases a creature", BubbleOpen},
        {"creature_click", "a tap on a creature", CreatureClick},
        {"merge", "two creatures merge", CreatureMerge},
        {"new_epoch", "a new epoch opens (fanfare)", NewEpoch},
        {"new_creature", "a creature is discovered (reward jingle)", NewCreature},
        {"upgrade", "an upgrade is bought", Upgrade},
        {"to_map", "off to the map (whoosh)", UIToMap},
        {"passive_coin", "a creature pays (coin)", CreaturePassiveClick},
        {"crystal_open", "a crystal box opens", CrystalOpen},
        {"creature_purchase", "a creature is bought (cash)", CreaturePurchase},
        {"killable_death", "an event creature is defeated", KillableCreatureDeath},
        {"ChestOpen", "a chest opens", ChestOpen},
        {"Error", "not possible", Error},
        {"Reward", "a reward is granted", Reward},
        {"LevelUp", "a level is reached", LevelUp},
        {"SlotSpin", "the slot machine's lever", SlotSpin},
        {"SlotTick", "a reel passes a symbol (played at random pitches)", SlotTick},
        {"SlotStop", "a reel stops", SlotStop},
        {"lobby_1", "lobby music loop, bright", MusicLobby, true},
        {"lobby_2", "lobby music loop, a little adventure", MusicEpoch, true},
    };
    // Adds a track for every entry of EpochTunes, so a new epoch needs only a line there. The
    // lambda keeps its own copy of the tune and does not depend on the loop variable, which is
    // gone by the time make is called.
    for (const auto& [epoch, tune] : EpochTunes()) {
      list.push_back({"epoch_" + std::to_string(epoch),
                      "music loop of epoch " + std::to_string(epoch),
                      [t = tune] { return EpochLoop(t); }, true});
    }
    return list;
  }();
  return sounds;
}

}  // namespace sfx
