// list, free, count, select, delete: the program slot directory.
#include <CLI/CLI.hpp>
#include <charconv>
#include <iostream>
#include <memory>
#include <string>

#include "commands.h"
#include "context.h"
#include "option_checks.h"
#include "rds_kt47200m.h"
#include "read_back.h"
#include "slot_table.h"
#include "state_json.h"

namespace cli {

namespace {

// "off" is slot 0; anything else must be a whole number (the library checks its range).
bool ParseSlot(const std::string& text, int& slot) {
  if (text == "off") {
    slot = 0;
    return true;
  }
  const char* end = text.data() + text.size();
  // from_chars stops at the first character that does not fit, so stop has to reach the end: "12"
  // passes, "12x" does not. A number too large for int returns an error. "-1" does parse and is
  // left to the range checks.
  const auto [stop, error] = std::from_chars(text.data(), end, slot);
  return error == std::errc() && stop == end && !text.empty();
}

// A command that prints the value of one library call that returns a number or a code;
// as JSON {"<name>": value}.
void AddNumberCommand(CLI::App& app, Context& context, const std::string& name,
                      const std::string& help, int (kt::Session::*call)()) {
  // The name and the member pointer are captured by value, because the parameters are gone by the
  // time the callback runs; context is held by reference and must outlive the parser.
  context.AddCommand(app, name, help, [&context, name, call] {
    if (!context.Connect()) {
      return;
    }
    // One int carries both the result and the error code, so Check() has to see it before it is
    // printed.
    const int value = (context.Generator().*call)();
    if (!context.Check(value)) {
      return;
    }
    if (context.json) {
      std::cout << nlohmann::json{{name, value}}.dump() << '\n';
    } else {
      std::cout << value << '\n';
    }
  });
}

}  // namespace

void RegisterSlotCommands(CLI::App& app, Context& context) {
  // Slots are kept in two forms: select needs text because of "off", while delete reads an int
  // directly. Shared pointers keep them alive for the callbacks.
  auto slot_text = std::make_shared<std::string>();
  auto slot = std::make_shared<int>(0);
  auto check = std::make_shared<bool>(false);

  context.AddCommand(app, "list", context.Help(HelpMsg::kList), [&context] {
    // Filled in by the library; the command reads the directory through it and does not free it.
    sKT_ProgSlot* table = nullptr;
    if (!context.Connect() || !context.Check(context.Generator().GetProgList(&table))) {
      return;
    }
    const auto entries = DirectoryEntries(table);
    if (context.json) {
      std::cout << SlotsToJson(entries).dump() << '\n';
    } else {
      PrintSlots(std::cout, entries, context.language);
    }
  });

  AddNumberCommand(app, context, "free", context.Help(HelpMsg::kFree), &kt::Session::GetFreeMemory);
  AddNumberCommand(app, context, "count", context.Help(HelpMsg::kCountCommand),
                   &kt::Session::GetNumberOfProgs);

  CLI::App* select = context.AddCommand(
      app, "select", context.Help(HelpMsg::kSelect), [&context, slot_text, check] {
        int number = 0;
        // The option's check leaves the value as text, so it is converted here, before connecting:
        // a bad slot ends as a usage error without touching the port.
        if (!ParseSlot(*slot_text, number)) {
          context.Fail(kExitUsage,
                       context.Say(Msg::kUsageError, {"select: SLOT must be a number or off"}));
          return;
        }
        if (!context.Connect()) {
          return;
        }
        sKT_state wanted = UnsetState();
        // For "off" the expected program is 0, the same number that is sent.
        wanted.prog = number;
        // ListBeforeSelecting() must succeed before the selection goes out; then come the optional
        // read-back and the report. The first failure ends the chain.
        if (context.ListBeforeSelecting(number) &&
            context.Check(context.Generator().SelectProg(number)) &&
            (!*check || CheckShown(context, wanted))) {
          context.Report({{"command", "select"}, {"slot", number}});
        }
      });
  select->add_option("slot", *slot_text, context.Help(HelpMsg::kSlotOrOff))
      ->required()
      ->check(SlotCheck(context.language, true))
      ->type_name("SLOT|off");
  AddCheckOption(select, *check, context.language);

  // Unlike select, this command passes false to SlotCheck and has no --check option, so the result
  // of DeleteProg() alone decides whether success is reported.
  CLI::App* remove =
      context.AddCommand(app, "delete", context.Help(HelpMsg::kDelete), [&context, slot] {
        if (context.Connect() && context.Check(context.Generator().DeleteProg(*slot))) {
          context.Report({{"command", "delete"}, {"slot", *slot}});
        }
      });
  remove->add_option("slot", *slot, context.Help(HelpMsg::kSlotNumber))
      ->required()
      ->check(SlotCheck(context.language, false))
      ->type_name("SLOT");
}

}  // namespace cli
