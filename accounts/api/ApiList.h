#pragma once

#include "engine/json/Json.h"

#include <vector>

namespace marivel {

// One page of a list reply, read from the reply's root object. "page_size" is read and unused.
template <class T> struct ApiList {
    std::vector<T> data;
    bool next_page = false;
    int page_size = 0;

    static void Describe(engine::json::Fields<ApiList>& f) {
        f.Field("data", &ApiList::data);
        f.Field("next_page", &ApiList::next_page);
        f.Field("page_size", &ApiList::page_size);
    }
};

} // namespace marivel
