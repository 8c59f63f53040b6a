// Additive synthesis of the placeholder effects and the two music loops.
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace Assets {
namespace {

// Turns a sound name into the bytes of a WAV file. SynthesiseWav picks a recipe by name; the
// recipe creates a Track of fixed length, mixes notes or noise into its buffer and ends with Wav,
// which scales the mix, rounds it to 16 bits and puts a header in front. Overlapping notes add up,
// and the gains count only relative to each other within one track. A one-shot effect drops
// whatever falls past its end, while a loop wraps it round to the start. Nothing depends on time
// or on a random source.
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// Twelve semitones double the frequency: C5 is 3, so 440 * 2^(3/12) gives about 523.25 Hz. Adding
// or subtracting 12 moves a note by one octave, which the recipes below rely on.
double Note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}
// Semitones from A4 of a few notes used below.
enum : int {
    C4 = -9,
    D4 = -7,
    E4 = -5,
    F4 = -4,
    G4 = -2,
    A4 = 0,
    B4 = 2,
    C5 = 3,
    D5 = 5,
    E5 = 7,
    G5 = 10,
    A5 = 12,
    B5 = 14,
    C6 = 15,
    E6 = 19,
    G6 = 22
};

enum class Wave { Sine, Triangle, Soft, Bell };

// The phase counts cycles, not radians, and must keep growing: Bell's partials at 2.76 and 5.4 are
// not whole multiples of the base, so wrapping the phase at 1 would make them jump. The weights of
// Soft and Bell sum to 1, which keeps the result within -1 to 1.
double Oscillator(Wave wave, double phase) {
    const double s = std::sin(2 * kPi * phase);
    switch (wave) {
        case Wave::Sine:
            return s;
        case Wave::Triangle:
            // asin turns the sine into straight ramps between -pi/2 and pi/2; the factor 2 / pi
            // brings them back to -1 to 1.
            return 2 / kPi * std::asin(s);
        case Wave::Soft:
            return 0.8 * s + 0.2 * std::sin(4 * kPi * phase);
        case Wave::Bell:
            return 0.6 * s + 0.25 * std::sin(2 * kPi * phase * 2.76) + 0.15 * std::sin(2 * kPi * phase * 5.4);
    }
    return s;
}

class Track {
public:
    Track(double seconds, bool loop)
        : _samples(static_cast<std::size_t>(seconds * kRate), 0.0), _loop(loop) {}

    // A note with an attack/decay envelope; in a loop, a tail past the end wraps to the start.
    void Tone(double start, double duration, double freq, double gain, Wave wave, double attack = 0.005,
              double release = -1, double sweepTo = 0) {
        // A negative release stands for 80 percent of the duration: a note of 0.08 s gets a tail
        // of 0.064 s and so takes 0.144 s of the track.
        if (release < 0) release = duration * 0.8;
        const auto first = static_cast<long>(start * kRate);
        const auto count = static_cast<long>((duration + release) * kRate);
        double phase = 0;
        for (long i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / kRate;
            double env = t < attack ? t / attack : 1.0;
            // The tail has a time constant of a quarter of the release, so it is down to exp(-4),
            // about 2 percent, when the loop stops. The floor of 1e-3 avoids a division by zero
            // for a zero release.
            if (t > duration)
                env *= std::exp(-(t - duration) / std::max(release / 4, 1e-3));
            else
                env *= std::exp(-t / std::max(duration * 1.5, 1e-3)) * 0.5 + 0.5;
            // The sweep is linear and arrives at the end of the duration; the min holds that last
            // pitch through the tail.
            const double f = sweepTo > 0 ? freq + (sweepTo - freq) * std::min(1.0, t / duration) : freq;
            // Summing the phase step by step keeps the wave continuous while the pitch moves.
            // Computing it as f * t would sweep twice as far as asked.
            phase += f / kRate;
            Add(first + i, gain * env * Oscillator(wave, phase));
        }
    }

    // Filtered noise with a smooth hump of loudness (a whoosh).
    void Whoosh(double start, double duration, double gain) {
        // The fixed seed gives the same noise on each run.
        std::uint32_t seed = 12345;
        double low = 0;
        const auto first = static_cast<long>(start * kRate);
        const auto count = static_cast<long>(duration * kRate);
        for (long i = 0; i < count; ++i) {
            seed = seed * 1664525u + 1013904223u;
            // The upper 24 bits divided by 2^23 give 0 to just under 2, which is then moved to -1
            // to just under 1.
            const double white = (seed >> 8) / 8388608.0 - 1.0;
            const double t = static_cast<double>(i) / count;
            const double cutoff = 0.05 + 0.25 * t;
            // A one-pole low-pass: low moves a share of the way towards each new noise value. The
            // share grows from 0.05 to nearly 0.3, so the sound gets brighter as it goes.
            low += cutoff * (white - low);
            Add(first + i, gain * std::sin(kPi * t) * std::sin(kPi * t) * low);
        }
    }

    std::string Wav() {
        double peak = 0;
        for (double s : _samples) peak = std::max(peak, std::fabs(s));
        // The loudest sample lands on 0.85 of full scale whatever gains were used. A silent track
        // gets scale 0 instead of a division by zero.
        const double scale = peak > 0 ? 0.85 / peak : 0;
        std::string data;
        data.reserve(_samples.size() * 2);
        for (std::size_t i = 0; i < _samples.size(); ++i) {
            double s = _samples[i] * scale;
            // A few milliseconds of fade at both ends of an effect keep it free of clicks.
            if (!_loop) {
                // The distance to the nearer end, in samples, over 88.2: the first and last
                // samples are silent and sample 44 plays at about half its level.
                const double edge = std::min<double>(i, _samples.size() - 1 - i) / (0.004 * kRate);
                s *= std::min(1.0, edge);
            }
            const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767));
            // WAV wants the low byte first: -2 is stored as FE FF.
            data.push_back(static_cast<char>(v & 0xFF));
            data.push_back(static_cast<char>((v >> 8) & 0xFF));
        }
        std::string wav;
        auto u32 = [&wav](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) wav.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        };
        auto u16 = [&wav](std::uint16_t v) {
            wav.push_back(static_cast<char>(v & 0xFF));
            wav.push_back(static_cast<char>(v >> 8));
        };
        wav += "RIFF";
        // RIFF counts the bytes after this field: the 36 left of the 44-byte header, plus the
        // samples.
        u32(static_cast<std::uint32_t>(36 + data.size()));
        wav += "WAVEfmt ";
        u32(16);
        u16(1);  // PCM
        u16(1);  // mono
        u32(kRate);
        // Bytes per second, 22050 samples of 2 bytes. This field and the next two must change
        // together with the sample format.
        u32(kRate * 2);
        u16(2);
        u16(16);
        wav += "data";
        u32(static_cast<std::uint32_t>(data.size()));
        wav += data;
        return wav;
    }

private:
    void Add(long index, double value) {
        const long n = static_cast<long>(_samples.size());
        // The second modulo makes a negative index positive. A 16 s loop has 352800 samples, so
        // index 352805 lands on 5 and -1 on 352799.
        if (_loop) index = ((index % n) + n) % n;
        if (index >= 0 && index < n) _samples[static_cast<std::size_t>(index)] += value;
    }

    std::vector<double> _samples;
    bool _loop;
};

// Each track length has to cover the start, duration and release of its notes, or the tail is cut:
// the second note of "reward" ends at 0.12 + 0.5 + 0.6 = 1.22 s and loses its last 0.02 s.
std::string Effect(const std::string& name) {
    if (name == "button_press") {
        Track t(0.12, false);
        t.Tone(0, 0.04, Note(E5), 0.8, Wave::Sine, 0.002, 0.05, Note(C5));
        return t.Wav();
    }
    if (name == "main_menu") {
        Track t(0.4, false);
        t.Tone(0, 0.08, Note(C5), 0.6, Wave::Soft);
        t.Tone(0.09, 0.12, Note(G5), 0.6, Wave::Soft);
        return t.Wav();
    }
    if (name == "upgrade") {
        Track t(0.8, false);
        const int notes[] = {C5, E5, G5, C6};
        for (int i = 0; i < 4; ++i)
            t.Tone(i * 0.09, i == 3 ? 0.25 : 0.08, Note(notes[i]), 0.5, Wave::Triangle);
        return t.Wav();
    }
    if (name == "reward") {
        Track t(1.2, false);
        t.Tone(0, 0.5, Note(C6), 0.5, Wave::Bell, 0.003, 0.6);
        t.Tone(0.12, 0.5, Note(G6), 0.35, Wave::Bell, 0.003, 0.6);
        return t.Wav();
    }
    if (name == "quest_complete") {
        Track t(1.4, false);
        const int notes[] = {G4, C5, E5};
        for (int i = 0; i < 3; ++i) t.Tone(i * 0.12, 0.1, Note(notes[i]), 0.5, Wave::Triangle);
        for (int n : {G5, E5, C5}) t.Tone(0.36, 0.5, Note(n), 0.3, Wave::Soft, 0.01, 0.5);
        return t.Wav();
    }
    if (name == "gatcha_1" || name == "gold_gatcha") {
        const bool gold = name == "gold_gatcha";
        Track t(gold ? 1.8 : 1.0, false);
        // The shorter run stops at C6. The gold one goes on to D6 (D5 + 12) and E6, and its chord
        // enters at 0.55 s while the run still rings.
        const int run[] = {C5, D5, E5, G5, A5, C6, D5 + 12, E6};
        const int steps = gold ? 8 : 6;
        for (int i = 0; i < steps; ++i) t.Tone(i * 0.06, 0.06, Note(run[i]), 0.35, Wave::Bell, 0.002, 0.3);
        if (gold) {
            for (int n : {C5, E5, G5, C6}) t.Tone(0.55, 0.7, Note(n), 0.3, Wave::Bell, 0.005, 0.5);
        }
        return t.Wav();
    }
    if (name == "followers_bonus") {
        Track t(0.9, false);
        t.Tone(0, 0.25, Note(C5), 0.4, Wave::Sine, 0.01, 0.1, Note(C6));
        t.Tone(0.25, 0.35, Note(E6), 0.45, Wave::Bell, 0.003, 0.4);
        return t.Wav();
    }
    if (name == "dollars_1" || name == "dollars_3") {
        const int coins = name == "dollars_1" ? 1 : 3;
        Track t(0.25 + 0.12 * coins, false);
        for (int i = 0; i < coins; ++i) {
            t.Tone(i * 0.11, 0.03, Note(B5), 0.45, Wave::Soft, 0.001, 0.03);
            t.Tone(i * 0.11 + 0.035, 0.08, Note(E6), 0.45, Wave::Soft, 0.001, 0.12);
        }
        return t.Wav();
    }
    if (name == "buy_follower") {
        Track t(0.16, false);
        t.Tone(0, 0.08, 300, 0.8, Wave::Sine, 0.002, 0.05, 900);
        return t.Wav();
    }
    if (name == "martini_drop") {
        Track t(0.5, false);
        t.Tone(0, 0.1, 2637, 0.5, Wave::Bell, 0.001, 0.35);
        t.Tone(0.06, 0.08, 3520, 0.25, Wave::Bell, 0.001, 0.25);
        return t.Wav();
    }
    if (name == "tutorial_girl") {
        Track t(0.45, false);
        t.Tone(0, 0.1, Note(A5), 0.4, Wave::Sine, 0.01, 0.05, Note(C6));
        t.Tone(0.13, 0.14, Note(E6), 0.4, Wave::Sine, 0.01, 0.1, Note(C6));
        return t.Wav();
    }
    if (name == "show_popup") {
        Track t(0.3, false);
        t.Whoosh(0, 0.28, 0.9);
        return t.Wav();
    }
    if (name == "chat_notification") {
        Track t(0.6, false);
        t.Tone(0, 0.12, Note(E6), 0.45, Wave::Bell, 0.002, 0.2);
        t.Tone(0.15, 0.2, Note(C6), 0.45, Wave::Bell, 0.002, 0.3);
        return t.Wav();
    }
    // Reached by a name without a branch above, so a name added to EffectNames also needs its
    // recipe here to sound different from this blip.
    Track t(0.2, false);
    t.Tone(0, 0.08, Note(A5), 0.5, Wave::Soft);
    return t.Wav();
}

// Eight bars at 120 beats a minute over C, A minor, F and G, with a plucked arpeggio and a soft bass.
std::string ThemeLoop() {
    constexpr double kBeat = 0.5;
    // The length must equal the bars, 8 * 4 * 0.5 s = 16 s, or the wrapped tails and the restart
    // would fall off the beat.
    Track t(16.0, true);
    const int chords[4][3] = {{C4, E4, G4}, {A4 - 12, C4, E4}, {F4, A4, C5}, {G4 - 12, B4 - 12, D4}};
    for (int bar = 0; bar < 8; ++bar) {
        const auto& chord = chords[bar % 4];
        const double barStart = bar * 4 * kBeat;
        t.Tone(barStart, 4 * kBeat, Note(chord[0] - 12), 0.35, Wave::Sine, 0.02, 0.3);
        for (int n : chord) t.Tone(barStart, 4 * kBeat, Note(n), 0.08, Wave::Soft, 0.3, 0.6);
        for (int step = 0; step < 8; ++step) {
            // Steps 0 to 2 climb the chord, 3 to 5 repeat it an octave higher, and 6 and 7 start
            // again from the bottom.
            const int note = chord[step % 3] + (step >= 3 && step < 6 ? 12 : 0);
            t.Tone(barStart + step * kBeat / 2, 0.12, Note(note + 12), 0.14, Wave::Triangle, 0.003, 0.25);
        }
    }
    return t.Wav();
}

// Slow pads of C major 7 and F major 7 with long swells; the tails wrap so the loop has no seam.
std::string AmbientLoop() {
    Track t(16.0, true);
    const int chords[2][4] = {{C4, E4, G4, B4}, {F4, A4, C5, E5}};
    for (int half = 0; half < 2; ++half) {
        // A pad lasts 7 s plus a tail of 2.5 s, so it overlaps the next chord by 1.5 s. The second
        // one ends at 17.5 s and wraps onto the first 1.5 s.
        for (int n : chords[half]) t.Tone(half * 8.0, 7.0, Note(n), 0.12, Wave::Sine, 2.0, 2.5);
        t.Tone(half * 8.0, 7.0, Note(chords[half][0] - 12), 0.2, Wave::Sine, 1.5, 2.5);
        for (int i = 0; i < 4; ++i) {
            // (i * 3) % 4 visits the chord notes in the order 0, 3, 2, 1.
            t.Tone(half * 8.0 + 1.0 + i * 1.7, 0.2, Note(chords[half][(i * 3) % 4] + 12), 0.05, Wave::Bell,
                   0.01, 1.2);
        }
    }
    return t.Wav();
}

}  // namespace

const std::vector<std::string>& EffectNames() {
    static const std::vector<std::string> kNames{
        "button_press", "main_menu",    "upgrade",         "reward",     "quest_complete",
        "gatcha_1",     "gold_gatcha",  "followers_bonus", "dollars_1",  "dollars_3",
        "buy_follower", "martini_drop", "tutorial_girl",   "show_popup", "chat_notification"};
    return kNames;
}

const std::vector<std::string>& MusicNames() {
    static const std::vector<std::string> kNames{"music_theme_1", "ambient"};
    return kNames;
}

std::string SynthesiseWav(const std::string& name) {
    if (name == "music_theme_1") return ThemeLoop();
    if (name == "ambient") return AmbientLoop();
    return Effect(name);
}

}  // namespace Assets
