#pragma once
// A list of callbacks raised together. Plain functions can be taken off again by the function itself,
// which lets a service subscribe exactly once (remove, then add); any callable gets an id instead.

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace OrvexEngine::Utils {

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Function = void (*)(Args...);

    /// Adds a callback; returns an id for Remove(int). A plain function is also removable by itself.
    template <typename F>
    int Add(F&& f) {
        Function key = nullptr;
        if constexpr (std::is_convertible_v<std::decay_t<F>, Function> && std::is_pointer_v<std::decay_t<F>>)
            key = f;
        m_entries.push_back({m_nextId, key, Handler(std::forward<F>(f))});
        return m_nextId++;
    }
    template <typename F>
    Event& operator+=(F&& f) {
        Add(std::forward<F>(f));
        return *this;
    }
    /// Takes off the last subscription of `f` (nothing when it has none).
    void Remove(Function f) {
        for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it)
            if (it->key == f) {
                m_entries.erase(std::next(it).base());
                return;
            }
    }
    void Remove(int id) {
        std::erase_if(m_entries, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { m_entries.clear(); }
    bool HasSubscribers() const { return !m_entries.empty(); }
    std::size_t Count() const { return m_entries.size(); }

    /// Calls every callback subscribed when the call starts, in the order added; callbacks may change
    /// the list meanwhile.
    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = m_entries;
        for (const Entry& e : snapshot)
            if (e.handler) e.handler(args...);
    }

private:
    struct Entry {
        int id;
        Function key;
        Handler handler;
    };
    std::vector<Entry> m_entries;
    int m_nextId = 1;
};

}  // namespace OrvexEngine::Utils
