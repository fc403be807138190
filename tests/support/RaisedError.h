#pragma once

#include <functional>

// The number of the error call raised (a vb::VbError), or 0 (vb::ErrNone)
// when it returned normally. Other exceptions pass through.
int raisedError(const std::function<void()>& call);
