#pragma once
// What a read-back needs to know of the session: command format, selection,
// reply wait, product, login level and the wall's shape, as they are now.

#include "core/link/read_back.h"

namespace wall {

class Session;

ReadContext readContextOf(const Session& session);

}  // namespace wall
