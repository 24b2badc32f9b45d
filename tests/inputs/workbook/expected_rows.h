// The rows a sheet must read as, each by its number and its cells, for tables of cases.
#pragma once

#include "text_table.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace tavrel::testing {

inline void ExpectRows(const TextTable& table, const std::vector<TableRow>& expected)
{
    ASSERT_EQ(table.rows.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(table.rows[i].number, expected[i].number) << "row " << i;
        EXPECT_EQ(table.rows[i].cells, expected[i].cells) << "row " << i;
    }
}

} // namespace tavrel::testing
