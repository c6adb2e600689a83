#pragma once
#include "clientinfo/DrillDowns.h"

#include <QLatin1String>

namespace vantora::test {

// The margin summary's drill-down behind the button of that name.
inline const clientinfo::DrillDown& drillDownNamed(const char* button)
{
    for (const clientinfo::DrillDown& d : clientinfo::kDrillDowns) {
        if (QLatin1String(d.button) == QLatin1String(button))
            return d;
    }
    return clientinfo::kDrillDowns.front();
}

} // namespace vantora::test
