#include "platform/files/system_date.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace mivo {

SystemDate Today() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  long long seconds = 0;
  const char* epochEnd = epoch ? epoch + std::strlen(epoch) : nullptr;
  if (epoch && *epoch && std::from_chars(epoch, epochEnd, seconds).ptr == epochEnd) {
    std::time_t fixed = static_cast<std::time_t>(seconds);
    gmtime_r(&fixed, &parts);
  } else {
    localtime_r(&now, &parts);
  }
  return {parts.tm_mday, parts.tm_mon + 1, parts.tm_year + 1900, parts.tm_wday};
}

}  // namespace mivo
