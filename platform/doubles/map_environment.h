#pragma once

#include <map>
#include <string>

#include "platform/environment/environment.h"

namespace zorblin::platform {

// An environment given by the test.
class MapEnvironment final : public Environment {
 public:
  std::optional<std::string> Get(std::string_view name) const override {
    const auto found = values_.find(std::string(name));
    if (found == values_.end()) return std::nullopt;
    return found->second;
  }
  void Set(const std::string& name, const std::string& value) { values_[name] = value; }
  void Unset(const std::string& name) { values_.erase(name); }

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace zorblin::platform
