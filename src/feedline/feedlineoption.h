#pragma once

#include "feedline/feedline.h"

#include <QString>

#include <optional>

// The text of quendral-sweep's --feedline: "none", or a cable of the table and its length, as in
// "RG-213:30m" or "RG-58:100ft".
namespace feedlineoption {

struct Parsed {
    std::optional<Feedline> feedline;
    QString error; // a sentence saying what is wrong; empty when there is a feedline
};

Parsed parse(const QString& text);

} // namespace feedlineoption
