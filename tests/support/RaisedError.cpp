/*
 * Runs call once and turns a thrown vb::VbError into its number.
 */
#include "RaisedError.h"

#include "platform/VbError.h"

int raisedError(const std::function<void()>& call)
{
    try {
        call();
    } catch (const vb::VbError& e) {
        return e.number();
    }
    return vb::ErrNone;
}
