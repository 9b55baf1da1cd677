// LocalStorage through EM_JS. Text crosses as UTF-8: into JavaScript as C strings, back out through a
// buffer owned by the C++ side (grown and read again when the text did not fit), so nothing is
// allocated on the JavaScript side and nothing needs freeing. Every access sits in a try block:
// localStorage throws when storage is turned off or full, and in some private modes merely reading
// window.localStorage throws.
#include "engine/prefs/web/local_storage.h"

#include <emscripten.h>

// The JavaScript below is kept from clang-format, which would split its identity comparisons.
// clang-format off
// The reading functions return the text's length in UTF-8 bytes and copy it, NUL-terminated, into
// `buffer` when it fits in `capacity` bytes; -1 when there is no such text, -2 when the browser threw.

EM_JS(int, gf_local_storage_get, (const char* key, char* buffer, int capacity), {
  try {
    var value = window.localStorage.getItem(UTF8ToString(key));
    if (value === null) {
      return -1;
    }
    var length = lengthBytesUTF8(value);
    if (length < capacity) {
      stringToUTF8(value, buffer, capacity);
    }
    return length;
  } catch (error) {
    return -2;
  }
});

EM_JS(int, gf_local_storage_key, (int index, char* buffer, int capacity), {
  try {
    var key = window.localStorage.key(index);
    if (key === null) {
      return -1;
    }
    var length = lengthBytesUTF8(key);
    if (length < capacity) {
      stringToUTF8(key, buffer, capacity);
    }
    return length;
  } catch (error) {
    return -2;
  }
});

// The number of items, or -1 when the browser threw.
EM_JS(int, gf_local_storage_length, (), {
  try {
    return window.localStorage.length;
  } catch (error) {
    return -1;
  }
});

// 1 when the item was stored, 0 when the browser threw (quota, storage turned off).
EM_JS(int, gf_local_storage_set, (const char* key, const char* value), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
    return 1;
  } catch (error) {
    return 0;
  }
});

// 1 when the item is gone, 0 when the browser threw.
EM_JS(int, gf_local_storage_remove, (const char* key), {
  try {
    window.localStorage.removeItem(UTF8ToString(key));
    return 1;
  } catch (error) {
    return 0;
  }
});

// 1 when the request was made, 0 where there is no navigator.storage.persist().
EM_JS(int, gf_storage_persist, (), {
  try {
    if (typeof navigator === 'undefined' || !navigator.storage || typeof navigator.storage.persist !== 'function') {
      return 0;
    }
    navigator.storage.persist().catch(function(error) {});
    return 1;
  } catch (error) {
    return 0;
  }
});
// clang-format on

namespace engine {
namespace {

constexpr std::size_t kFirstCapacity = 256;
constexpr int kNoText = -1;

/// Reads one text through `read(buffer, capacity)`, one of the reading functions above, into `text`.
/// Returns what the last read returned: the text's length, or kNoText or below.
template <typename Read>
int readText(Read&& read, std::string& text) {
  text.assign(kFirstCapacity, '\0');
  for (;;) {
    const int length = read(text.data(), static_cast<int>(text.size()));
    if (length < 0) {
      text.clear();
      return length;
    }
    if (static_cast<std::size_t>(length) < text.size()) {
      text.resize(static_cast<std::size_t>(length));
      return length;
    }
    text.assign(static_cast<std::size_t>(length) + 1, '\0');
  }
}

/// The text as a C string; nullopt when it holds a NUL byte, which a C string cannot carry.
std::optional<std::string> cText(std::string_view text) {
  if (text.find('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  return std::string(text);
}

}  // namespace

std::optional<std::string> LocalStorage::getItem(std::string_view key) const {
  const std::optional<std::string> name = cText(key);
  if (!name) {
    return std::nullopt;
  }
  std::string value;
  const auto read = [&name](char* buffer, int capacity) {
    return gf_local_storage_get(name->c_str(), buffer, capacity);
  };
  if (readText(read, value) < 0) {
    return std::nullopt;
  }
  return value;
}

bool LocalStorage::setItem(std::string_view key, std::string_view value) {
  const std::optional<std::string> name = cText(key);
  const std::optional<std::string> text = cText(value);
  return name && text && gf_local_storage_set(name->c_str(), text->c_str()) == 1;
}

bool LocalStorage::removeItem(std::string_view key) {
  const std::optional<std::string> name = cText(key);
  return name && gf_local_storage_remove(name->c_str()) == 1;
}

std::optional<std::vector<std::string>> LocalStorage::keysWithPrefix(std::string_view prefix) const {
  const int count = gf_local_storage_length();
  if (count < 0) {
    return std::nullopt;
  }
  std::vector<std::string> keys;
  std::string key;
  for (int index = 0; index < count; ++index) {
    const auto read = [index](char* buffer, int capacity) { return gf_local_storage_key(index, buffer, capacity); };
    const int length = readText(read, key);
    if (length < kNoText) {
      return std::nullopt;
    }
    // kNoText: the item went away since counting (another tab of the site).
    if (length >= 0 && key.starts_with(prefix)) {
      keys.push_back(key);
    }
  }
  return keys;
}

bool requestPersistentStorage() {
  return gf_storage_persist() == 1;
}

}  // namespace engine
