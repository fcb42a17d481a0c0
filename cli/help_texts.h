// The help texts of the tool's commands and options in English and German, and the parser's own
// words (its headings and the help flags) in the user's language.
#ifndef CLI_HELP_TEXTS_H
#define CLI_HELP_TEXTS_H

#include <string>

#include "language.h"
#include "messages.h"

namespace CLI {
class App;
}

namespace cli {

enum class HelpMsg {
  kProgram,
  kHelpFlag,
  kVersionFlag,
  kDevice,
  kPort,
  kJson,
  kQuiet,
  kLang,
  kHelp,
  kHelpCommand,
  kStatus,
  kFreq,
  kCarrierName,
  kMhz,
  kCarrier,
  kSwitch,
  kOnOff,
  kReset,
  kList,
  kFree,
  kCountCommand,
  kSelect,
  kSlotOrOff,
  kDelete,
  kSlotNumber,
  kUpload,
  kUploadFile,
  kName,
  kDemo,
  kDemoNumber,
  kSlot,
  kTimes,
  kNext,
  kSelectFlag,
  kState,
  kSave,
  kSaveFile,
  kApply,
  kApplyFile,
  kWatch,
  kInterval,
  kWatchCount,
  kPorts,
  kSeq,
  kBuild,
  kDescription,
  kOutput,
  kShow,
  kShowFile,
  kConvert,
  kConvertInput,
  kConvertOutput,
  kTo,
  kSkipIncomplete,
  kFooter,
  kCheck,
  kTrace,
  kTraceGroup,
  kTraceShow,
  kTraceFile,
  kRender,
  kRenderInput,
  kRenderDemo,
  kRenderOutput,
  kRenderSeconds,
  kRenderRate,
  kRenderPilot,
  kRenderStereo,
  kRenderTones,
  kRenderAri,
  kRenderAudio,
  kRenderEmphasis,
  kRenderArea,
  kRenderLevel,
  kCount
};

template <>
const MessageEntry<HelpMsg>& EntryOf(HelpMsg id);

// The help text of `id` in `language`.
std::string HelpText(Language language, HelpMsg id);

// Puts the parser's own words into `language`, for `app` and every command under it: the
// headings, the help and version flags' texts and the exit codes at the foot. Run once every
// command is registered.
void LocalizeParser(CLI::App& app, Language language);

}  // namespace cli

#endif  // CLI_HELP_TEXTS_H
