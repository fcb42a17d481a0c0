// status, freq, carrier, switch, reset: one library call each.
#include <CLI/CLI.hpp>
#include <cmath>
#include <iostream>
#include <memory>
#include <string>

#include "commands.h"
#include "context.h"
#include "option_checks.h"
#include "rds_kt47200m.h"
#include "state_json.h"
#include "switch_names.h"

namespace cli {

namespace {

enmKT_switches CarrierSelector(const std::string& carrier) {
  return carrier == "A" || carrier == "a" ? KT_FREQ_A : KT_FREQ_B;
}

std::vector<std::string> Carriers() {
  return {"A", "B", "a", "b"};
}

const char* CarrierName(const std::string& carrier) {
  return CarrierSelector(carrier) == KT_FREQ_A ? "A" : "B";
}

struct DeviceOptions {
  std::string carrier;
  double mhz = 0.0;
  std::string switch_name;
  std::string on_off;
};

}  // namespace

void RegisterDeviceCommands(CLI::App& app, Context& context) {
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
        if (context.Connect() && context.Check(context.Generator().SetFreq(
                                     CarrierSelector(options->carrier), options->mhz))) {
          // What went out: one decimal.
          context.Report({{"command", "freq"},
                          {"carrier", CarrierName(options->carrier)},
                          {"mhz", std::round(options->mhz * 10.0) / 10.0}});
        }
      });
  freq->add_option("carrier", options->carrier, context.Help(HelpMsg::kCarrierName))
      ->required()
      ->check(OneOfCheck(context.language, Carriers()));
  freq->add_option("mhz", options->mhz, context.Help(HelpMsg::kMhz))
      ->required()
      ->check(FrequencyCheck(context.language));

  CLI::App* carrier =
      context.AddCommand(app, "carrier", context.Help(HelpMsg::kCarrier), [&context, options] {
        if (context.Connect() &&
            context.Check(context.Generator().SetSwitch(CarrierSelector(options->carrier), true))) {
          context.Report({{"command", "carrier"}, {"carrier", CarrierName(options->carrier)}});
        }
      });
  carrier->add_option("carrier", options->carrier, context.Help(HelpMsg::kCarrierName))
      ->required()
      ->check(OneOfCheck(context.language, Carriers()));

  CLI::App* switch_command =
      context.AddCommand(app, "switch", context.Help(HelpMsg::kSwitch), [&context, options] {
        const bool on = options->on_off == "on";
        for (const auto& entry : kSwitchNames) {
          if (entry.name == options->switch_name && context.Connect() &&
              context.Check(context.Generator().SetSwitch(entry.selector, on))) {
            context.Report({{"command", "switch"}, {"switch", entry.name}, {"on", on}});
          }
        }
      });
  std::vector<std::string> names;
  std::string name_help;
  names.reserve(kSwitchNames.size());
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

  context.AddCommand(app, "reset", context.Help(HelpMsg::kReset), [&context] {
    if (context.Connect() && context.Check(context.Generator().Reset())) {
      context.Report({{"command", "reset"}});
    }
  });
}

}  // namespace cli
