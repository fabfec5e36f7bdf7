#pragma once

#include <QString>
#include <functional>

#include "base/record.h"
#include "state/async_sink.h"
#include "state/async_value.h"
#include "state/family_argument.h"
#include "state/notifier.h"
#include "state/provider_key.h"
#include "state/subscription.h"

class Ref;

// Descriptors of providers: immutable, usually defined once as named constants. The container
// holds the live values.

// A settable provider: a value owned by a notifier of class N.
template <typename T, typename N = Notifier<T>>
class StateProvider {
 public:
  using Value = T;
  using NotifierType = N;

  explicit StateProvider(QString name, Keep keep = Keep::released,
                         ChangeTest<T> differs = valueDiffers<T>,
                         std::function<T()> build = nullptr)
      : name_(std::move(name)), keep_(keep), differs_(differs), build_(std::move(build)) {}
  StateProvider(QString name, Keep keep, std::function<T()> build)
      : StateProvider(std::move(name), keep, valueDiffers<T>, std::move(build)) {}

  ProviderKey key() const { return {this, nullptr}; }
  const QString& name() const { return name_; }
  Keep keep() const { return keep_; }
  ChangeTest<T> differs() const { return differs_; }
  std::unique_ptr<N> makeNotifier() const { return std::make_unique<N>(); }
  const std::function<T()>& build() const { return build_; }

 private:
  QString name_;
  Keep keep_;
  ChangeTest<T> differs_;
  std::function<T()> build_;
};

// A derived provider: a pure computation over the providers it watches.
template <typename T>
class DerivedProvider {
 public:
  using Value = T;
  using Compute = std::function<T(Ref&)>;

  DerivedProvider(QString name, Compute compute, Keep keep = Keep::released)
      : name_(std::move(name)), compute_(std::move(compute)), keep_(keep) {}

  ProviderKey key() const { return {this, nullptr}; }
  const QString& name() const { return name_; }
  Keep keep() const { return keep_; }
  const Compute& compute() const { return compute_; }

 private:
  QString name_;
  Compute compute_;
  Keep keep_;
};

template <typename A>
QString familyMemberName(const QString& family, const A& argument) {
  // A record argument follows the family name directly; any other stands in parentheses.
  if constexpr (Record<A>)
    return family + textForm(argument);
  else
    return family + u'(' + textForm(argument) + u')';
}

// What the members of every family share: the family and the argument that keys the member.
template <typename Family, FamilyArgument A>
class FamilyMember {
 public:
  FamilyMember(const Family& family, A argument)
      : family_(&family),
        argument_(std::make_shared<const FamilyArgumentValue<A>>(std::move(argument))) {}

  ProviderKey key() const { return {family_, argument_}; }
  QString name() const { return familyMemberName(family_->name(), argument()); }
  Keep keep() const { return family_->keep(); }
  const A& argument() const { return argument_->value(); }

 protected:
  const Family& family() const { return *family_; }

 private:
  const Family* family_;
  std::shared_ptr<const FamilyArgumentValue<A>> argument_;
};

// A family of settable providers keyed by an argument; N is built with the argument when it
// takes one.
template <FamilyArgument A, typename T, typename N = Notifier<T>>
class StateFamily {
 public:
  class Member : public FamilyMember<StateFamily, A> {
   public:
    using Value = T;
    using NotifierType = N;
    using FamilyMember<StateFamily, A>::FamilyMember;

    ChangeTest<T> differs() const { return this->family().differs_; }
    const std::function<T()>& build() const { return this->family().noBuild_; }
    std::unique_ptr<N> makeNotifier() const {
      if constexpr (std::is_constructible_v<N, A>)
        return std::make_unique<N>(this->argument());
      else
        return std::make_unique<N>();
    }
  };

  explicit StateFamily(QString name, Keep keep = Keep::released,
                       ChangeTest<T> differs = valueDiffers<T>)
      : name_(std::move(name)), keep_(keep), differs_(differs) {}

  Member operator()(A argument) const { return Member(*this, std::move(argument)); }
  const QString& name() const { return name_; }
  Keep keep() const { return keep_; }

 private:
  QString name_;
  Keep keep_;
  ChangeTest<T> differs_;
  std::function<T()> noBuild_;
};

// A family of derived providers keyed by an argument.
template <FamilyArgument A, typename T>
class DerivedFamily {
 public:
  using Compute = std::function<T(Ref&, const A&)>;

  class Member : public FamilyMember<DerivedFamily, A> {
   public:
    using Value = T;
    using FamilyMember<DerivedFamily, A>::FamilyMember;

    std::function<T(Ref&)> compute() const {
      return [compute = this->family().compute_, argument = this->argument()](Ref& ref) {
        return compute(ref, argument);
      };
    }
  };

  DerivedFamily(QString name, Compute compute, Keep keep = Keep::released)
      : name_(std::move(name)), compute_(std::move(compute)), keep_(keep) {}

  Member operator()(A argument) const { return Member(*this, std::move(argument)); }
  const QString& name() const { return name_; }
  Keep keep() const { return keep_; }

 private:
  QString name_;
  Compute compute_;
  Keep keep_;
};

// An asynchronous provider fed by a source (a watched query, ...): it starts in loading, then
// holds each value the source delivers, or its failure with the last value. open() starts the
// source and returns what keeps it delivering; a change of an input it watches starts it again.
template <typename T>
class StreamProvider {
 public:
  using Value = AsyncValue<T>;
  using Open = std::function<Subscription(Ref&, AsyncSink<T>)>;

  StreamProvider(QString name, Open open, Keep keep = Keep::released)
      : name_(std::move(name)), open_(std::move(open)), keep_(keep) {}

  ProviderKey key() const { return {this, nullptr}; }
  const QString& name() const { return name_; }
  Keep keep() const { return keep_; }
  const Open& open() const { return open_; }

 private:
  QString name_;
  Open open_;
  Keep keep_;
};

// A family of stream providers keyed by an argument.
template <FamilyArgument A, typename T>
class StreamFamily {
 public:
  using Open = std::function<Subscription(Ref&, const A&, AsyncSink<T>)>;

  class Member : public FamilyMember<StreamFamily, A> {
   public:
    using Value = AsyncValue<T>;
    using FamilyMember<StreamFamily, A>::FamilyMember;

    std::function<Subscription(Ref&, AsyncSink<T>)> open() const {
      return [open = this->family().open_, argument = this->argument()](
                 Ref& ref, AsyncSink<T> sink) { return open(ref, argument, std::move(sink)); };
    }
  };

  StreamFamily(QString name, Open open, Keep keep = Keep::released)
      : name_(std::move(name)), open_(std::move(open)), keep_(keep) {}

  Member operator()(A argument) const { return Member(*this, std::move(argument)); }
  const QString& name() const { return name_; }
  Keep keep() const { return keep_; }

 private:
  QString name_;
  Open open_;
  Keep keep_;
};

template <typename P>
concept SettableProvider = requires(const P& p) {
  typename P::NotifierType;
  p.makeNotifier();
};

template <typename P>
concept ComputedProvider = requires(const P& p) {
  p.compute();
};

template <typename P>
concept StreamedProvider = requires(const P& p) {
  p.open();
};
