// seq build, seq show, seq convert: RDS group sequences without a generator.
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "commands.h"
#include "context.h"
#include "option_checks.h"
#include "seq/seq_commands.h"

namespace cli {

namespace {

struct SeqOptions {
  SeqBuildOptions build;
  SeqShowOptions show;
  SeqConvertOptions convert;
  std::string to;
};

// Runs one seq command: its messages go to stderr behind the tool's name, its exit code
// becomes the tool's; its texts come in the tool's language. --quiet drops the confirmations on
// stdout, never the results of show.
template <typename Command, typename Options>
void Run(Context& context, Command command, Options& options, bool results) {
  options.language = context.language;
  std::ostringstream confirmations;
  std::ostringstream messages;
  const int code = command(options, results ? std::cout : confirmations, messages);
  if (!results && !context.quiet) {
    std::cout << confirmations.str();
  }
  std::istringstream lines(messages.str());
  std::string line;
  std::string last;
  // The lines of a failure all belong to it (under --json: to its one JSON object); those
  // of a success are warnings.
  while (std::getline(lines, line)) {
    if (!last.empty()) {
      if (code != kExitOk) {
        context.Explain(last);
      } else {
        Context::Error(last);
      }
    }
    last = line;
  }
  if (code != kExitOk) {
    context.Fail(code, last);
  } else if (!last.empty()) {
    Context::Error(last);
  }
}

}  // namespace

void RegisterSeqCommands(CLI::App& app, Context& context) {
  auto options = std::make_shared<SeqOptions>();
  CLI::App* seq = app.add_subcommand("seq", context.Help(HelpMsg::kSeq));
  seq->require_subcommand(1);

  CLI::App* build =
      context.AddCommand(*seq, "build", context.Help(HelpMsg::kBuild),
                         [&context, options] { Run(context, SeqBuild, options->build, false); });
  build->add_option("description", options->build.description, context.Help(HelpMsg::kDescription))
      ->required()
      ->type_name("DESCRIPTION.toml");
  build->add_option("-o,--output", options->build.output, context.Help(HelpMsg::kOutput))
      ->required()
      ->type_name("FILE");

  CLI::App* show =
      context.AddCommand(*seq, "show", context.Help(HelpMsg::kShow), [&context, options] {
        options->show.json = context.json;
        Run(context, SeqShow, options->show, true);
      });
  show->add_option("file", options->show.file, context.Help(HelpMsg::kShowFile))
      ->required()
      ->type_name("FILE");

  CLI::App* convert =
      context.AddCommand(*seq, "convert", context.Help(HelpMsg::kConvert), [&context, options] {
        if (options->to == "hex") {
          options->convert.to = ConvertTarget::kHex;
        } else if (options->to == "binary") {
          options->convert.to = ConvertTarget::kBinary;
        }
        Run(context, SeqConvert, options->convert, false);
      });
  convert->add_option("input", options->convert.input, context.Help(HelpMsg::kConvertInput))
      ->required()
      ->type_name("IN");
  convert->add_option("output", options->convert.output, context.Help(HelpMsg::kConvertOutput))
      ->required()
      ->type_name("OUT");
  convert->add_option("--to", options->to, context.Help(HelpMsg::kTo))
      ->check(OneOfCheck(context.language, {"hex", "binary"}))
      ->type_name("hex|binary");
  convert->add_flag("--skip-incomplete", options->convert.skip_incomplete,
                    context.Help(HelpMsg::kSkipIncomplete));
}

}  // namespace cli
