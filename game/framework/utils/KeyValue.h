#pragma once
// Key-value records of the localization tables: a string key and a value of one kind.

#include <memory>
#include <string>
#include <utility>

namespace engine::audio {
class AudioClip;
}
namespace engine::render {
class Sprite;
}

namespace OrvexEngine::Utils {

/// The key side of a record, for code that looks records up without knowing the value kind.
class IKeyValue {
public:
    virtual ~IKeyValue() = default;
    virtual const std::string& Key() const = 0;
};

template <typename T>
class KeyValue : public IKeyValue {
public:
    KeyValue() = default;
    KeyValue(std::string key, T value) : m_key(std::move(key)), m_value(std::move(value)) {}

    const std::string& Key() const override { return m_key; }
    void SetKey(std::string key) { m_key = std::move(key); }
    const T& Value() const { return m_value; }
    T& Value() { return m_value; }
    void SetValue(T value) { m_value = std::move(value); }

private:
    std::string m_key;
    T m_value{};
};

using StringKV = KeyValue<std::string>;
/// Constructed as (name, value) like every record.
using AudioClipKV = KeyValue<std::shared_ptr<engine::audio::AudioClip>>;
using SpriteKV = KeyValue<std::shared_ptr<engine::render::Sprite>>;

}  // namespace OrvexEngine::Utils
