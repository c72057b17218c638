#include "command_fixture.hpp"

#include "shell/commands/command_dispatcher.hpp"
#include "shell/startup/setup.hpp"

namespace quorvel_shell::testing {

CommandFixture::CommandFixture() : data_dir_(temp.path() / "data") {
  if (auto created = create_data_dir(data_dir_); !created) throw std::runtime_error(created.error().to_string());
  auto set_up = set_up_application(data_dir_);
  if (!set_up) throw std::runtime_error(set_up.error().to_string());
  state = std::move(*set_up);
}

CommandOutcome CommandFixture::call(const std::string& name, const std::string& arguments) const {
  CommandCall request;
  request.name = name;
  request.arguments = arguments;
  request.channels = ChannelOpener(channels, channels->page());
  request.state = state;
  return commands::answer_command(request);
}

nlohmann::json CommandFixture::ok(const std::string& name, const nlohmann::json& arguments) const {
  const CommandOutcome outcome = call(name, arguments.dump());
  if (!outcome) {
    ADD_FAILURE() << name << " failed: " << outcome.error();
    return nullptr;
  }
  return nlohmann::json::parse(*outcome);
}

nlohmann::json CommandFixture::refused(const std::string& name, const nlohmann::json& arguments) const {
  const CommandOutcome outcome = call(name, arguments.dump());
  if (outcome) {
    ADD_FAILURE() << name << " succeeded: " << *outcome;
    return nullptr;
  }
  return nlohmann::json::parse(outcome.error());
}

std::string CommandFixture::new_school(const std::string& name) const {
  return ok("create_school", {{"name", name}}).at("id").get<std::string>();
}

}  // namespace quorvel_shell::testing
