#include "nodelist/zip_member.h"

#include <zip.h>

#include <stdexcept>

namespace zorblin {

namespace {

bool StartsWithAnyCase(std::string_view text, std::string_view start) {
  if (text.size() < start.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(text[i]) != lower(start[i])) return false;
  }
  return true;
}

class ZipMemberSource final : public ByteSource {
 public:
  ZipMemberSource(std::string archive, std::string_view base) : bytes_(std::move(archive)) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes_.data(), bytes_.size(), 0, &error);
    if (source) archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!archive_) {
      if (source) zip_source_free(source);
      const std::string reason = zip_error_strerror(&error);
      zip_error_fini(&error);
      throw std::runtime_error(reason);
    }
    zip_error_fini(&error);
    member_ = zip_fopen_index(archive_, MemberIndex(base), 0);
    if (!member_) {
      const std::string reason = zip_strerror(archive_);
      zip_discard(archive_);
      throw std::runtime_error(reason);
    }
  }
  ~ZipMemberSource() override {
    zip_fclose(member_);
    zip_discard(archive_);
  }
  ZipMemberSource(const ZipMemberSource&) = delete;
  ZipMemberSource& operator=(const ZipMemberSource&) = delete;

  std::size_t Read(char* into, std::size_t count) override {
    const zip_int64_t got = zip_fread(member_, into, count);
    if (got < 0) throw std::runtime_error(zip_file_strerror(member_));
    return static_cast<std::size_t>(got);
  }

 private:
  zip_uint64_t MemberIndex(std::string_view base) const {
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    if (count <= 0) throw std::runtime_error("the archive is empty");
    for (zip_int64_t i = 0; i < count; ++i) {
      const char* name = zip_get_name(archive_, static_cast<zip_uint64_t>(i), 0);
      if (name && StartsWithAnyCase(name, base)) return static_cast<zip_uint64_t>(i);
    }
    return 0;
  }

  std::string bytes_;
  zip_t* archive_ = nullptr;
  zip_file_t* member_ = nullptr;
};

}  // namespace

std::unique_ptr<ByteSource> OpenZipMember(std::string archive, std::string_view base) {
  return std::make_unique<ZipMemberSource>(std::move(archive), base);
}

}  // namespace zorblin
