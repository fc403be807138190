/*
 * Puts the application's plain controls into the library's class factory under their class names,
 * each with a creator that builds the control on the given parent.
 */
#include "shell/MPlainControls.h"

#include "core/VkCClassFactory.h"
#include "shell/CImage.h"
#include "shell/CLabel.h"
#include "shell/CListBox.h"
#include "shell/CShape.h"
#include "shell/CTextBox.h"

namespace MPlainControls {

namespace {

template <class Control>
void Add(const char* className)
{
    const QString name = QString::fromLatin1(className);
    // This check means later calls skip names that are already registered, so each window can call
    // Register.
    if (!VkCClassFactory::Instance().IsRegistered(name))
        VkCClassFactory::Instance().AddToCatalogue(name, [](QWidget* parent) -> VkControl* {
            return new Control(parent);
        });
}

} // namespace

void Register()
{
    // Explicit rather than by static initialisers, which a static library
    // would drop.
    Add<CLabel>("CLabel");
    Add<CImage>("CImage");
    Add<CShape>("CShape");
    Add<CTextBox>("CTextBox");
    Add<CListBox>("CListBox");
}

} // namespace MPlainControls
