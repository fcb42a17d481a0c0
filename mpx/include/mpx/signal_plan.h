// What the multiplex signal carries and how loud: the sample rate, the levels of its parts
// as fractions of the full 75 kHz peak deviation, the stereo test tones' pre-emphasis and
// the ARI area. Shared by the simulator and the tool, with the parsers of their options.
#ifndef MPX_SIGNAL_PLAN_H
#define MPX_SIGNAL_PLAN_H

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace mpx {

inline constexpr int kDefaultRate = 228000;  // 4 x 57 kHz
// RDS reaches 59.4 kHz; below twice that the subcarrier folds over.
inline constexpr int kMinRate = 120000;
inline constexpr int kMaxRate = 2000000;

inline constexpr double kPilotHz = 19000.0;
// The internal modulator's test tones: left and right told apart by their pitch.
inline constexpr double kLeftToneHz = 1000.0;
inline constexpr double kRightToneHz = 3000.0;
// The external modulator's channels, written as a two-channel audio file.
inline constexpr int kAudioRate = 48000;

// ARI: the carrier's amplitude-modulation depths by the area tone (BK) and the
// announcement tone (DK), and the announcement tone's frequency: 57 kHz / 456.
inline constexpr double kAreaDepth = 0.6;
inline constexpr double kAnnouncementDepth = 0.3;
inline constexpr double kAnnouncementHz = 57000.0 / 456.0;

// Areas A to F; each tone is 57 kHz divided by a whole number.
enum class AriArea { kA, kB, kC, kD, kE, kF };
inline constexpr AriArea kDefaultArea = AriArea::kA;
inline constexpr std::array<int, 6> kAreaDivisors = {2400, 2016, 1632, 1440, 1248, 1056};
double AreaToneHz(AriArea area);

enum class PreEmphasis { k50us, k75us, kOff };
// The time constant in seconds, 0 for none.
double PreEmphasisSeconds(PreEmphasis emphasis);

// Peak amplitudes as fractions of 75 kHz deviation. `tones` is the peak of the stereo
// test tones' audio (left and right together); `ari` is the unmodulated ARI carrier, whose
// peak with both modulations is ari x (1 + 0.6 + 0.3).
struct Levels {
  double pilot = 0.09;
  double rds = 0.04;
  double ari = 0.05;
  double tones = 0.775;
};

// The largest sample the levels can add up to: 1.0 is full deviation.
double PeakOfLevels(const Levels& levels);

struct SignalPlan {
  int rate = kDefaultRate;
  Levels levels;
  PreEmphasis emphasis = PreEmphasis::k50us;
  AriArea area = kDefaultArea;
};

// Why a plan cannot be rendered ("the levels add up to 1.05, more than full deviation"),
// or nothing.
std::optional<std::string> CheckPlan(const SignalPlan& plan);

// Option values as users write them; nothing for anything else.
std::optional<AriArea> ParseArea(std::string_view text);             // "A" to "F", "a" to "f"
std::optional<PreEmphasis> ParsePreEmphasis(std::string_view text);  // "50", "75", "off"
// "pilot=0.09", "rds=0.04", "ari=0.05" or "tones=0.775" applied to `levels`; false for an
// unknown name or a number outside 0 to 1.
bool ApplyLevel(std::string_view assignment, Levels& levels);
std::optional<int> ParseRate(std::string_view text);  // kMinRate to kMaxRate

}  // namespace mpx

#endif  // MPX_SIGNAL_PLAN_H
