#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zorblin::platform {

// The process environment (COMSPEC, FD, IM, ZORBLIN_DRIVE_X, ...).
class Environment {
 public:
  virtual ~Environment() = default;
  virtual std::optional<std::string> Get(std::string_view name) const = 0;
};

// The real environment of this process.
class ProcessEnvironment final : public Environment {
 public:
  std::optional<std::string> Get(std::string_view name) const override;
};

}  // namespace zorblin::platform
