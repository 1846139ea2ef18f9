#pragma once

#include "feedline/feedline.h"
#include "settings/appsettings.h"

// The feedline as the settings keep it, and back.
namespace feedlinesetup {

Feedline feedlineOf(const AppSettings::FeedlineSetup& setup);
AppSettings::FeedlineSetup setupOf(const Feedline& feedline);

} // namespace feedlinesetup
