// A bank's return file of two titles, as the connector banks write them: the first paid in
// full (movement 06), the second's entry confirmed (movement 02, nothing paid). CNAB 240 files
// (segments T and U) open with the header of the account's own remittance, turned into a
// return's; Daycoval's CNAB 400 names the company code 7654321.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "connector/bank_files.h"

namespace connector::test {

inline std::vector<std::string> return_lines(const std::string& code, bool cnab400,
                                             const std::string& remittance_header,
                                             const std::string& paid_number,
                                             const std::string& open_number, long long cents) {
  std::vector<std::string> lines;
  const auto titles = {std::tuple{paid_number, "06", cents}, {open_number, "02", 0LL}};
  if (cnab400) {
    lines.push_back(Record(400)
                        .alpha(1, 19, "02RETORNO01COBRANCA")
                        .num(29, 7, "7654321")
                        .num(77, 3, "707")
                        .num(395, 6, 1)
                        .text());
    long long seq = 1;
    for (const auto& [number, movement, paid] : titles)
      lines.push_back(Record(400)
                          .num(1, 1, 1)
                          .num(63, 11, number)
                          .num(109, 2, movement)
                          .num(111, 6, "110426")
                          .num(153, 13, cents)
                          .num(176, 13, 0)
                          .num(228, 13, 0)
                          .num(241, 13, 0)
                          .num(254, 13, paid)
                          .num(267, 13, 0)
                          .num(296, 6, "120426")
                          .num(395, 6, ++seq)
                          .text());
    lines.push_back(Record(400).num(1, 1, 9).num(395, 6, ++seq).text());
    return lines;
  }
  lines.push_back(remittance_header);
  lines[0][142] = '2';  // a return file
  lines.push_back(Record(240).num(1, 3, code).num(4, 4, 1).num(8, 1, 1).text());
  long long seq = 0;
  for (const auto& [number, movement, paid] : titles) {
    lines.push_back(Record(240)
                        .num(1, 3, code)
                        .num(4, 4, 1)
                        .num(8, 1, 3)
                        .num(9, 5, ++seq)
                        .alpha(14, 1, "T")
                        .num(16, 2, movement)
                        .alpha(38, 20, number)
                        .num(82, 15, cents)
                        .num(199, 15, 0)
                        .text());
    lines.push_back(Record(240)
                        .num(1, 3, code)
                        .num(4, 4, 1)
                        .num(8, 1, 3)
                        .num(9, 5, ++seq)
                        .alpha(14, 1, "U")
                        .num(16, 2, movement)
                        .num(18, 15, 0)
                        .num(33, 15, 0)
                        .num(48, 15, 0)
                        .num(63, 15, 0)
                        .num(78, 15, paid)
                        .num(138, 8, "11042026")
                        .num(146, 8, "12042026")
                        .text());
  }
  lines.push_back(Record(240).num(1, 3, code).num(4, 4, 1).num(8, 1, 5).num(18, 6, 6).text());
  lines.push_back(
      Record(240).num(1, 3, code).num(4, 4, 9999).num(8, 1, 9).num(18, 6, 1).num(24, 6, 8).text());
  return lines;
}

}  // namespace connector::test
