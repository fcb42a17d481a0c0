/*
 * Runs the tool against the simulated generator owned by the fixture; both public forms end in
 * RunWith, where a null input means no stdin was given.
 */
#include "sim_fixture.h"

ToolResult SimFixture::Run(const std::vector<std::string>& arguments, const Environment& env) {
  return RunWith(arguments, nullptr, env);
}

ToolResult SimFixture::RunWithInput(const std::vector<std::string>& arguments,
                                    const std::string& input, const Environment& env) {
  return RunWith(arguments, &input, env);
}

ToolResult SimFixture::RunWith(const std::vector<std::string>& arguments, const std::string* input,
                               const Environment& env) {
  std::vector<std::string> all = {"-d", server_->path()};
  all.insert(all.end(), arguments.begin(), arguments.end());
  Environment full = env;
  if (full.count("LANG") == 0 && full.count("LC_ALL") == 0) {
    full["LANG"] = "C.UTF-8";
  }
  ToolResult result = input != nullptr ? RunToolWithInput(all, *input, full) : RunTool(all, full);
  // Waits for the simulator, so a test can inspect its slots right after Run returns.
  EXPECT_TRUE(server_->settle());
  return result;
}

void SimFixture::Restart(const ktsim::Faults& faults, int memory_bytes) {
  // The old server is destroyed before its successor is made; its stored slots go with it.
  server_.reset();
  server_ = std::make_unique<ktsim::Server>(faults, memory_bytes);
}
