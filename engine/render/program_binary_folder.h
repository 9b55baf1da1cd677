#pragma once

#include <filesystem>

#include "engine/render/program_binary_cache.h"

namespace engine {

/// Program binaries as files of one folder, one a key, made when first needed. Each file is
/// written whole beside its place and renamed over it, so processes sharing the folder read
/// either an old file or a new one, never a part. Files over a few MiB, or without the file's
/// header, read as missing.
class ProgramBinaryFolder final : public ProgramBinaryCache {
 public:
  explicit ProgramBinaryFolder(std::filesystem::path folder);

  std::optional<ProgramBinary> load(std::string_view key) const override;
  void store(std::string_view key, const ProgramBinary& binary) override;

  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path fileOf(std::string_view key) const;

  std::filesystem::path folder_;
};

}  // namespace engine
