#pragma once

// When a window warns about the text of a field the user edits (a name the
// saved file would read as missing, or would cut): once, as the text turns
// so, and not again on every key typed on while it stays so, which would
// meet the user with one box after another; again after it turned back and
// turns so once more. The text a window writes into its fields while it
// loads a record is followed, but never warned about.
class CTypingWarning {
public:
    // A change of the field's text: applies tells whether the warning
    // applies to the text now. True when the warning is due.
    bool Due(bool applies, bool loading);

private:
    // Whether the warning applied to the text before this change.
    bool m_applies = false;
};
