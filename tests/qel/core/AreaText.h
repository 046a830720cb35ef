#pragma once
// Lists of areas written out for test messages: "(left,top)-(right,bottom) ..." in list order.
#include <string>
#include <vector>

#include "qel/core/QelAreaList.h"

inline std::string Show(const std::vector<QelAreaList::Area>& areas) {
    std::string s;
    for (const QelAreaList::Area& a : areas)
        s += "(" + std::to_string(a.left) + "," + std::to_string(a.top) + ")-(" + std::to_string(a.right) + "," +
             std::to_string(a.bottom) + ") ";
    return s;
}
