// The tool's command groups. Each registers its subcommands on the main parser through the
// shared context; a new group is one more Register call in main.cpp and its files in
// cli/CMakeLists.txt.
#ifndef CLI_COMMANDS_H
#define CLI_COMMANDS_H

namespace CLI {
class App;
}

namespace cli {

class Context;

// status, freq, carrier, switch, reset
void RegisterDeviceCommands(CLI::App& app, Context& context);
// list, free, count, select, delete
void RegisterSlotCommands(CLI::App& app, Context& context);
// upload, demo
void RegisterUploadCommands(CLI::App& app, Context& context);
// state save, state apply, watch
void RegisterStateCommands(CLI::App& app, Context& context);
// ports
void RegisterPortCommands(CLI::App& app, Context& context);
// seq build, seq show, seq convert
void RegisterSeqCommands(CLI::App& app, Context& context);
// seq render (after RegisterSeqCommands)
void RegisterSeqRenderCommand(CLI::App& app, Context& context);
// trace show
void RegisterTraceCommands(CLI::App& app, Context& context);
// scenario build, scenario show, scenario upload
void RegisterScenarioCommands(CLI::App& app, Context& context);
// help COMMAND
void RegisterHelpCommand(CLI::App& app, Context& context);

}  // namespace cli

#endif  // CLI_COMMANDS_H
