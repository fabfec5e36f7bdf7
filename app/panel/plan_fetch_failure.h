#pragma once

#include <QString>
#include <exception>

// The panel's "订阅计划不存在", in the failure's text or as the "message" of its answer.
bool isPlanNotFoundError(std::exception_ptr failure);
// A failed plan fetch as the text after "Failed to get plan info: ": the network failures and a
// lost login in the words of the app, anything else without "Exception: ".
QString planInfoFailureText(std::exception_ptr failure);
