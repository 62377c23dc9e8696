#pragma once
// Tables of the accounting code lists kept by the code-list windows:
// currencies, cost kinds and balance kinds.
#include <vector>

#include "common/core/schema.h"

namespace dx::schema {

std::vector<Table> codeListTables();

}  // namespace dx::schema
