#pragma once

#include "model/app_data_source.h"
#include "state/provider_container.h"

// Opens a live list of the source the container was given; none while there is no source, and
// the list opens again when the source is replaced.
template <typename F>
Subscription watchSource(Ref& ref, F open) {
  AppDataSource* source = ref.watch(appDataSourceProvider);
  return source ? open(*source) : Subscription();
}

// A stream provider of one of the source's live lists.
template <typename T>
StreamProvider<T> sourceStream(QString name,
                               Subscription (AppDataSource::*watch)(AsyncSink<T> sink)) {
  return StreamProvider<T>(std::move(name), [watch](Ref& ref, AsyncSink<T> sink) {
    return watchSource(ref,
                       [&](AppDataSource& source) { return (source.*watch)(std::move(sink)); });
  });
}
