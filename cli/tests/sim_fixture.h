// A simulated generator in this process and the tool pointed at it with -d.
#ifndef CLI_TESTS_SIM_FIXTURE_H
#define CLI_TESTS_SIM_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kt47200m_sim/server.h"
#include "tool_run.h"

class SimFixture : public ::testing::Test {
 protected:
  SimFixture() : server_(std::make_unique<ktsim::Server>()) {}

  // Runs "kt47200m -d <simulator> arguments..." with an English locale unless `env` names
  // one, and waits until the simulator has handled everything the tool sent.
  ToolResult Run(const std::vector<std::string>& arguments, const Environment& env = {});
  // The same with `input` on the tool's stdin.
  ToolResult RunWithInput(const std::vector<std::string>& arguments, const std::string& input,
                          const Environment& env = {});

  ktsim::Server& Simulator() { return *server_; }
  // Starts a fresh simulator with these faults (and memory size).
  void Restart(const ktsim::Faults& faults,
               int memory_bytes = ktsim::Generator::kDefaultMemoryBytes);

 private:
  ToolResult RunWith(const std::vector<std::string>& arguments, const std::string* input,
                     const Environment& env);

  std::unique_ptr<ktsim::Server> server_;
};

#endif  // CLI_TESTS_SIM_FIXTURE_H
