#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Object.h"

namespace engine {

class Behaviour;
struct CoroutineEntry;

// What a suspended coroutine waits for. Every wait lasts at least until the next frame's
// resumption step, as game code expects of "yield one frame".
struct WaitCondition {
    enum class Kind { NextFrame, GameTime, RealTime, Predicate };
    Kind kind = Kind::NextFrame;
    double until = 0.0;
    std::function<bool()> predicate;
};

// Runs coroutines for their owners: resumes each whose wait is over once per frame (after
// Update), and destroys the frames of those that finished or whose owner went away.
class CoroutineScheduler {
public:
    CoroutineScheduler();
    ~CoroutineScheduler();

    // Takes a freshly created, not yet started frame and runs it up to its first wait.
    uint64_t Start(std::coroutine_handle<> handle, Behaviour* owner, CoroutineEntry** entrySlot);
    void Suspend(CoroutineEntry* entry, std::coroutine_handle<> handle, WaitCondition condition);
    void Stop(uint64_t id, const Behaviour* owner);
    void StopAllOwnedBy(const Behaviour* owner);
    void ResumeReady();
    void DestroyAll();
    int runningCount() const;

    // The coroutine whose body is running now, if any.
    static CoroutineEntry* Running();
    static Behaviour* RunningOwner();

private:
    void Resume(CoroutineEntry& entry);
    void Finish(CoroutineEntry& entry);
    void Sweep();
    bool IsReady(const CoroutineEntry& entry) const;

    std::vector<std::unique_ptr<CoroutineEntry>> entries_;
    uint64_t lastId_ = 0;
    int walking_ = 0;
};

struct CoroutineEntry {
    uint64_t id = 0;
    std::coroutine_handle<> root;    // the frame this entry owns
    std::coroutine_handle<> waiter;  // the frame to resume when the wait is over
    ObjectHandle owner;              // a Behaviour, or null for a detached task
    bool hasOwner = false;
    WaitCondition wait;
    int suspendedAtUpdate = -1;  // Clock::updateSteps when the wait began
    bool running = false;
    bool finished = false;
};

struct PromiseBase {
    CoroutineEntry* entry = nullptr;
};

CoroutineScheduler& Coroutines();

// The return type of a coroutine that a behaviour runs with StartCoroutine.
class [[nodiscard]] Coroutine {
public:
    struct promise_type : PromiseBase {
        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Coroutine& operator=(Coroutine&&) = delete;
    ~Coroutine() {
        if (handle_) handle_.destroy();
    }
    std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, nullptr); }

private:
    explicit Coroutine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    std::coroutine_handle<promise_type> handle_;
};

struct CoroutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// [SECTION] awaitables

struct WaitAwaiter {
    WaitCondition condition;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle) {
        Coroutines().Suspend(handle.promise().entry, handle, std::move(condition));
    }
    void await_resume() const noexcept {}
};

WaitAwaiter NextFrame();
WaitAwaiter WaitForSeconds(float seconds);
WaitAwaiter WaitForSecondsRealtime(float seconds);
WaitAwaiter WaitUntil(std::function<bool()> predicate);
WaitAwaiter WaitWhile(std::function<bool()> predicate);

// Awaiting an asynchronous operation resumes on the frame after it completed.
struct AsyncOperationAwaiter {
    std::shared_ptr<AsyncOperation> operation;
    bool await_ready() const noexcept { return !operation || operation->isDone(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle) {
        auto op = operation;
        Coroutines().Suspend(handle.promise().entry, handle,
                             {WaitCondition::Kind::Predicate, 0.0, [op] { return op->isDone(); }});
    }
    void await_resume() const noexcept {}
};

inline AsyncOperationAwaiter operator co_await(std::shared_ptr<AsyncOperation> operation) {
    return {std::move(operation)};
}

template <class T>
requires std::is_base_of_v<AsyncOperation, T> AsyncOperationAwaiter
operator co_await(std::shared_ptr<T> operation) {
    return {std::static_pointer_cast<AsyncOperation>(std::move(operation))};
}

// [SECTION] Task<T>

template <class T>
struct TaskState {
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    bool done = false;
    std::optional<Value> value;
    std::vector<std::function<void()>> continuations;

    void SetResult(Value result) {
        if (done) return;
        value = std::move(result);
        done = true;
        auto pending = std::move(continuations);
        continuations.clear();
        for (auto& continuation : pending)
            continuation();
    }
};

template <class T>
class Task;

namespace detail {

Behaviour* AsBehaviour(Object* maybe);
template <class T>
Behaviour* OwnerOf(T& first) {
    if constexpr (std::is_base_of_v<Object, std::remove_cvref_t<T>>) {
        return AsBehaviour(const_cast<Object*>(static_cast<const Object*>(&first)));
    } else {
        return nullptr;
    }
}

template <class T>
struct TaskPromiseBase : PromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    Behaviour* owner = nullptr;

    TaskPromiseBase() = default;
    // Member coroutines of a behaviour belong to it and end with it.
    template <class Self, class... Rest>
    TaskPromiseBase(Self& self, Rest&...) : owner(OwnerOf(self)) {}

    struct EagerStart {
        TaskPromiseBase* promise;
        bool await_ready() const noexcept { return false; }
        template <class P>
        bool await_suspend(std::coroutine_handle<P> handle) {
            Behaviour* owner = promise->owner ? promise->owner : CoroutineScheduler::RunningOwner();
            Coroutines().Start(handle, owner, &promise->entry);
            return true;  // Start has already run the body up to its first wait
        }
        void await_resume() const noexcept {}
    };
    EagerStart initial_suspend() noexcept { return {this}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void unhandled_exception() { std::terminate(); }
};

template <class T>
struct TaskPromise : TaskPromiseBase<T> {
    using TaskPromiseBase<T>::TaskPromiseBase;
    Task<T> get_return_object();
    void return_value(T value) { this->state->SetResult(std::move(value)); }
};

template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
    using TaskPromiseBase<void>::TaskPromiseBase;
    Task<void> get_return_object();
    void return_void() { this->state->SetResult({}); }
};

}  // namespace detail

// The result of an asynchronous step: a coroutine that completes with a value, or a value that
// a producer sets later (TaskCompletionSource). Starts at once, runs on the main thread, and is
// awaitable from coroutines and other tasks.
template <class T = void>
class Task {
public:
    using promise_type = detail::TaskPromise<T>;

    Task() : state_(std::make_shared<TaskState<T>>()) {}
    explicit Task(std::shared_ptr<TaskState<T>> state) : state_(std::move(state)) {}

    static Task FromResult(typename TaskState<T>::Value value) {
        Task task;
        task.state_->SetResult(std::move(value));
        return task;
    }

    bool IsDone() const { return state_->done; }
    const typename TaskState<T>::Value& Result() const { return *state_->value; }
    // Runs `continuation` when the task is done (at once if it already is).
    void ContinueWith(std::function<void(const Task&)> continuation) const {
        if (state_->done) {
            continuation(*this);
            return;
        }
        Task self = *this;
        state_->continuations.push_back([self, continuation] { continuation(self); });
    }

    bool await_ready() const noexcept { return state_->done; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle) {
        auto state = state_;
        Coroutines().Suspend(
            handle.promise().entry, handle,
            {WaitCondition::Kind::Predicate, 0.0, [state] { return state->done; }});
    }
    auto await_resume() const {
        if constexpr (!std::is_void_v<T>) return *state_->value;
    }

private:
    std::shared_ptr<TaskState<T>> state_;
};

template <class T>
Task<T> detail::TaskPromise<T>::get_return_object() {
    return Task<T>(this->state);
}

inline Task<void> detail::TaskPromise<void>::get_return_object() {
    return Task<void>(this->state);
}

// The producer's side of a Task whose value arrives through a callback.
template <class T = void>
class TaskCompletionSource {
public:
    Task<T> task() const { return Task<T>(state_); }
    void SetResult(typename TaskState<T>::Value value) { state_->SetResult(std::move(value)); }
    void SetResult() requires std::is_void_v<T> { state_->SetResult({}); }
    bool IsDone() const { return state_->done; }

private:
    std::shared_ptr<TaskState<T>> state_ = std::make_shared<TaskState<T>>();
};

}  // namespace engine
