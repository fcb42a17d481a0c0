/*
 * Writes a scenario to a directory as one group file per phase plus a JSON index. Loading comes
 * first, so a faulty scenario creates no directory; the phase files follow in order and the index
 * comes last. The first failure is reported and ends the work, leaving the files written so far in
 * place. Confirmations are collected on the way and printed only once everything is written.
 */
#include <sys/stat.h>

#include <cerrno>
#include <iostream>

#include "context.h"
#include "file_replacement.h"
#include "scenario_commands.h"
#include "seq/seq_messages.h"

namespace cli {

namespace {

// Makes the directory unless it is one already; false with the failure reported.
bool MakeDirectory(Context& context, const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    return true;
  }
  // mkdir makes just the last level, so a missing parent fails here, as does a file of the same
  // name.
  if (::mkdir(path.c_str(), 0777) == 0) {
    return true;
  }
  // Saved at once, since later calls may change errno.
  const int cause = errno;
  context.Fail(kExitFile, Say(context.language, SeqMsg::kCannotWrite,
                              {path, SystemReason(context.language, cause)}));
  return false;
}

}  // namespace

void BuildScenario(Context& context, const ScenarioOptions& options) {
  const std::optional<PlacedScenario> placed = LoadScenario(context, options);
  if (!placed || !MakeDirectory(context, options.output)) {
    return;
  }
  std::string confirmations;
  const std::vector<rds::ScenarioPhase>& phases = placed->scenario.phases;
  for (std::size_t i = 0; i < phases.size(); ++i) {
    const std::string path = options.output + "/" + PhaseFileName(i);
    // At 13 bytes a group, a phase of 10 groups gives a file of 130 bytes.
    const std::string bytes = PhaseBytes(phases[i]);
    std::string error;
    if (!ReplaceFile(path, bytes, error, context.language)) {
      context.Fail(kExitFile, error);
      return;
    }
    confirmations +=
        Say(context.language, SeqMsg::kGroupsWritten,
            {path, std::to_string(phases[i].groups.size()), std::to_string(bytes.size())}) +
        "\n";
  }
  const std::string index = options.output + "/scenario.json";
  std::string error;
  if (!ReplaceFile(index, ScenarioJson(*placed, options, true).dump(2) + "\n", error,
                   context.language)) {
    context.Fail(kExitFile, error);
    return;
  }
  context.Report(ScenarioJson(*placed, options, true));
  if (!context.quiet && !context.json) {
    SayRoundings(context, *placed);
    std::cout << confirmations
              << SayScenario(context, ScenarioMsg::kScenarioWritten,
                             {index, std::to_string(phases.size())})
              << '\n';
  }
}

}  // namespace cli
