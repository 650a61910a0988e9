#pragma once
#include <cstdint>
#include <memory>
#include <utility>

namespace platform {

// The lifetime of what an owner shows now. Completions bound to a scope run
// only while the scope still shows what it showed when they were bound: every
// invalidate() (the owner is hidden, or shows other data) and the scope's end
// drop them. Only used on the UI thread.
class Scope {
public:
    // A check taken at one moment: still valid while nothing was invalidated since.
    class Token {
    public:
        Token() = default;
        bool valid() const {
            auto s = _state.lock();
            return s && *s == _generation;
        }

    private:
        friend class Scope;
        Token(std::weak_ptr<std::uint64_t> state, std::uint64_t generation)
            : _state(std::move(state)), _generation(generation) {}
        std::weak_ptr<std::uint64_t> _state;
        std::uint64_t _generation = 0;
    };

    Scope() = default;
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    void invalidate() { ++*_state; }
    Token token() const { return Token(_state, *_state); }

    // The callable, run only while this moment's token is valid.
    template <class F>
    auto bind(F f) const {
        return [token = token(), f = std::move(f)](auto&&... args) mutable {
            if (token.valid()) f(std::forward<decltype(args)>(args)...);
        };
    }

private:
    std::shared_ptr<std::uint64_t> _state = std::make_shared<std::uint64_t>(0);
};

}  // namespace platform
