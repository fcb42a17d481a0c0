// status, freq, carrier, switch, reset: one library call each.
#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <string>

#include "commands.h"
#include "context.h"
#include "option_checks.h"
#include "rds_kt47200m.h"
#include "read_back.h"
#include "state_json.h"
#include "switch_names.h"

namespace cli {

namespace {

// Only "A" and "a" give KT_FREQ_A; every other string, even an empty one, ends at KT_FREQ_B. The
// freq and carrier commands therefore put a check against Carriers() on their argument, so that a
// typing mistake does not silently mean B.
enmKT_switches CarrierSelector(const std::string& carrier) {
  return carrier == "A" || carrier == "a" ? KT_FREQ_A : KT_FREQ_B;
}

// Lists both cases because CarrierSelector() takes both. CarrierName() folds them again, so a
// report shows "A" for `a`.
std::vector<std::string> Carriers() {
  return {"A", "B", "a", "b"};
}

const char* CarrierName(const std::string& carrier) {
  return CarrierSelector(carrier) == KT_FREQ_A ? "A" : "B";
}

// CLI11 writes the parsed values here and the callbacks of freq, carrier and switch read them. The
// carrier and check fields are each bound by more than one command.
struct DeviceOptions {
  std::string carrier;
  double mhz = 0.0;
  std::string switch_name;
  std::string on_off;
  bool check = false;
};

}  // namespace

void RegisterDeviceCommands(CLI::App& app, Context& context) {
  // Shared ownership, since the options are bound by reference and the callbacks run after this
  // function has returned; each callback's copy of the pointer keeps the fields alive.
  auto options = std::make_shared<DeviceOptions>();

  context.AddCommand(app, "status", context.Help(HelpMsg::kStatus), [&context] {
    sKT_state state{};
    if (!context.Connect() || !context.Check(context.Generator().GetState(&state))) {
      return;
    }
    if (context.json) {
      std::cout << StateToJson(state).dump() << '\n';
    } else {
      PrintState(std::cout, state, context.language);
    }
  });

  CLI::App* freq =
      context.AddCommand(app, "freq", context.Help(HelpMsg::kFreq), [&context, options] {
        const enmKT_switches carrier = CarrierSelector(options->carrier);
        // Fills in just the field of the chosen carrier: `freq a 98.5` sets wanted.freqA to 98.5
        // and leaves freqB as UnsetState() made it.
        sKT_state wanted = UnsetState();
        (carrier == KT_FREQ_A ? wanted.freqA : wanted.freqB) = options->mhz;
        // The order matters: connect, send, read back only under --check, then report. The first
        // step that fails ends the chain, so no confirmation is printed for it.
        if (context.Connect() &&
            context.Check(context.Generator().SetFreq(carrier, options->mhz)) &&
            (!options->check || CheckShown(context, wanted))) {
          // What went out: one decimal.
          context.Report({{"command", "freq"},
                          {"carrier", CarrierName(options->carrier)},
                          {"mhz", OneDecimal(options->mhz)}});
        }
      });
  freq->add_option("carrier", options->carrier, context.Help(HelpMsg::kCarrierName))
      ->required()
      ->check(OneOfCheck(context.language, Carriers()));
  freq->add_option("mhz", options->mhz, context.Help(HelpMsg::kMhz))
      ->required()
      ->check(FrequencyCheck(context.language));
  AddCheckOption(freq, options->check, context.language);

  CLI::App* carrier =
      context.AddCommand(app, "carrier", context.Help(HelpMsg::kCarrier), [&context, options] {
        const enmKT_switches carrier = CarrierSelector(options->carrier);
        sKT_state wanted = UnsetState();
        // The state holds the active carrier as one number, 1 for A and 0 for B, unlike the two
        // separate selectors used for sending.
        wanted.freq = carrier == KT_FREQ_A ? 1 : 0;
        // Always switches the chosen selector on; B is picked by KT_FREQ_B with true, not by
        // turning A off.
        if (context.Connect() && context.Check(context.Generator().SetSwitch(carrier, true)) &&
            (!options->check || CheckShown(context, wanted))) {
          context.Report({{"command", "carrier"}, {"carrier", CarrierName(options->carrier)}});
        }
      });
  carrier->add_option("carrier", options->carrier, context.Help(HelpMsg::kCarrierName))
      ->required()
      ->check(OneOfCheck(context.language, Carriers()));
  AddCheckOption(carrier, options->check, context.language);

  CLI::App* switch_command =
      context.AddCommand(app, "switch", context.Help(HelpMsg::kSwitch), [&context, options] {
        const bool on = options->on_off == "on";
        // The loop does not stop at a match, so names in kSwitchNames have to be unique; a
        // repeated name would be sent once per row.
        for (const auto& entry : kSwitchNames) {
          if (entry.name != options->switch_name) {
            continue;
          }
          sKT_state wanted = UnsetState();
          // entry.field is a pointer to a member of sKT_state, so one table row supplies both the
          // field to expect and the selector to send.
          wanted.*entry.field = on ? 1 : 0;
          if (context.Connect() &&
              context.Check(context.Generator().SetSwitch(entry.selector, on)) &&
              (!options->check || CheckShown(context, wanted))) {
            context.Report({{"command", "switch"}, {"switch", entry.name}, {"on", on}});
          }
        }
      });
  std::vector<std::string> names;
  std::string name_help;
  names.reserve(kSwitchNames.size());
  // Help text, accepted names and the lookup in the callback all come from kSwitchNames, so a new
  // row there reaches all three.
  for (const auto& entry : kSwitchNames) {
    names.emplace_back(entry.name);
    name_help += (name_help.empty() ? "" : " ") + std::string(entry.name);
  }
  switch_command->add_option("name", options->switch_name, name_help)
      ->required()
      ->check(OneOfCheck(context.language, names));
  switch_command->add_option("state", options->on_off, context.Help(HelpMsg::kOnOff))
      ->required()
      ->check(OneOfCheck(context.language, {"on", "off"}));
  AddCheckOption(switch_command, options->check, context.language);

  context.AddCommand(app, "reset", context.Help(HelpMsg::kReset), [&context] {
    if (context.Connect() && context.Check(context.Generator().Reset())) {
      context.Report({{"command", "reset"}});
    }
  });
}

}  // namespace cli
