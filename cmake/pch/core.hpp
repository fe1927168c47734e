// Standard and Qt Core headers that most of our translation units include,
// parsed once per build tree (precompiled) instead of once per unit. Only
// third-party headers belong here: a header of ours would rebuild everything
// whenever it changes. Every unit sees these headers first, so a unit that
// defines a macro before including one of them (to change what it declares)
// opts out with SKIP_PRECOMPILE_HEADERS, as the kernel's handlers do.
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <numbers>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>
