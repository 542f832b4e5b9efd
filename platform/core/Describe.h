#pragma once

#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/core/Behaviour.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/MethodArgument.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

// Filled by a component type's static describe(Describe<T>&): the settings content may fill and
// the methods that may be called by name.
template <class T>
class Describe {
  public:
    explicit Describe(TypeInfo& info) : info_(info) {}

    template <class M, class C>
    requires std::is_base_of_v<C, T> Describe& field(std::string_view name, M C::*member) {
        FieldInfo f;
        f.name = std::string(name);
        f.load = [member](Component& c, const ContentNode& node, LoadContext& ctx) {
            FieldCodec<M>::read(node, static_cast<T&>(c).*member, ctx);
        };
        f.copy = [member](Component& dst, const Component& src, CloneContext& ctx) {
            FieldCodec<M>::copy(static_cast<T&>(dst).*member, static_cast<const T&>(src).*member, ctx);
        };
        replace(info_.fields, std::move(f));
        return *this;
    }

    template <class R, class C>
    requires std::is_base_of_v<C, T> Describe& method(std::string_view name, R (C::*fn)()) {
        return add(
            name, nullptr, [fn](Behaviour& b, const MessageArg&) { return (static_cast<T&>(b).*fn)(); },
            nullptr);
    }

    template <class R, class C, class P>
    requires std::is_base_of_v<C, T> Describe& method(std::string_view name, R (C::*fn)(P)) {
        static_assert(!std::is_same_v<R, Routine> || !std::is_reference_v<P>,
                      "a routine started by name outlives its argument: take the parameter by value");
        using Value = std::remove_cvref_t<P>;
        return add(
            name, &typeid(Value),
            [fn](Behaviour& b, const MessageArg& arg) {
                return (static_cast<T&>(b).*fn)(MethodArgument<Value>::from(arg));
            },
            [](const ContentNode& node, LoadContext& ctx, MessageArg& out) {
                MethodArgument<Value>::decode(node, ctx, out);
            });
    }

    // Takes over the settings and methods a base class describes.
    template <class Base>
    requires std::is_base_of_v<Base, T> && Describable<Base> Describe& inherit() {
        Describe<Base> base(info_);
        Base::describe(base);
        return *this;
    }

  private:
    template <class Call>
    Describe& add(std::string_view name, const std::type_info* parameter, Call call,
                  std::function<void(const ContentNode&, LoadContext&, MessageArg&)> decode) {
        using R = std::invoke_result_t<Call, Behaviour&, const MessageArg&>;
        MethodInfo m;
        m.name = std::string(name);
        m.parameter = parameter;
        m.decodeArgument = std::move(decode);
        if constexpr (std::is_same_v<R, Routine>) {
            m.makeRoutine = call;
            m.invoke = [methodName = m.name](Behaviour& b, const MessageArg& arg) {
                b.StartCoroutine(methodName, arg);
            };
        } else {
            m.invoke = [call](Behaviour& b, const MessageArg& arg) { call(b, arg); };
        }
        replace(info_.methods, std::move(m));
        return *this;
    }

    template <class Info>
    static void replace(std::vector<Info>& list, Info&& item) {
        for (auto& existing : list) {
            if (existing.name == item.name) {
                existing = std::move(item);
                return;
            }
        }
        list.push_back(std::move(item));
    }

    TypeInfo& info_;
};

}  // namespace engine

// Reference fields bind to game objects; their binding code lives with GameObject, so a file that
// describes a behaviour gets it whichever header it included first.
#include "platform/core/GameObject.h"
