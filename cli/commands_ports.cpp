// ports: the serial devices of this machine and what ports 1 to 8 open.
#include <CLI/CLI.hpp>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "commands.h"
#include "context.h"
#include "device_report.h"
#include "port_diagnosis.h"
#include "port_scan.h"

namespace cli {

namespace {

// Fixed keys for the JSON output, the same in every language; SourceText() gives the translated
// wording. There is no default label, so compilers can warn about an enumerator that has no case.
const char* SourceKey(PortSource source) {
  switch (source) {
    case PortSource::kOption:
      return "option";
    case PortSource::kVariable:
      return "variable";
    case PortSource::kDefault:
      break;
  }
  return "default";
}

std::string SourceText(const Context& context, const PortMapping& mapping) {
  switch (mapping.source) {
    case PortSource::kOption:
      return context.Say(Msg::kMappedByOption);
    case PortSource::kVariable:
      // The one source whose text takes an argument: the name PortVariable() gives for this port.
      return context.Say(Msg::kMappedByVariable, {PortVariable(mapping.port)});
    case PortSource::kDefault:
      break;
  }
  return context.Say(Msg::kMappedByDefault);
}

void ListPorts(const Context& context) {
  const auto devices = ScanSerialDevices();
  // Both lists are collected before anything is printed, so the JSON and the text output show the
  // same data.
  const auto mappings = CurrentPortMappings(context.device);
  if (context.json) {
    // Starts with two empty arrays, so both keys are present, as [] and not null, even when no
    // device is found.
    nlohmann::ordered_json json = {{"devices", nlohmann::ordered_json::array()},
                                   {"ports", nlohmann::ordered_json::array()}};
    for (const auto& device : devices) {
      json["devices"].push_back(DeviceJson(device));
    }
    for (const auto& mapping : mappings) {
      json["ports"].push_back({{"port", mapping.port},
                               {"device", mapping.device},
                               {"source", SourceKey(mapping.source)}});
    }
    // Device strings come from the system and may not be valid UTF-8. The default handler of
    // dump() throws on such bytes; replace puts U+FFFD in their place. The -1 keeps the output on
    // one line.
    std::cout << json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
              << '\n';
    return;
  }
  if (devices.empty()) {
    // No early return here: the port mappings below are worth printing without any device.
    std::cout << context.Say(Msg::kNoSerialDevices) << '\n';
  }
  for (const auto& device : devices) {
    const std::string details = DeviceDetails(device, context.language);
    std::cout << device.path << (details.empty() ? "" : " (" + details + ")") << '\n';
    for (const auto& name : device.by_id) {
      std::cout << "  " << name << '\n';
    }
  }
  std::cout << '\n';
  for (const auto& mapping : mappings) {
    std::cout << context.Say(Msg::kPortMapping, {std::to_string(mapping.port), mapping.device,
                                                 SourceText(context, mapping)})
              << '\n';
  }
}

}  // namespace

void RegisterPortCommands(CLI::App& app, Context& context) {
  context.AddCommand(app, "ports", context.Help(HelpMsg::kPorts),
                     [&context] { ListPorts(context); });
}

}  // namespace cli
