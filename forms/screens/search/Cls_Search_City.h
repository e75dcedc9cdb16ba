// Cls_Search_City: the city search through frmSearch_City. WHERE_UF preselects a state by its
// abbreviation; WHEREClause is a condition written by the program. After ShowSearch, CityPkey
// is the chosen city's IBGE code ("" when nothing was chosen), with its name, state name and
// state abbreviation.
#pragma once

#include <string>

class Cls_Search_City {
 public:
  std::string WHERE_UF;
  std::string WHEREClause;

  // True when a city was chosen. Any failure ends the search with false.
  bool ShowSearch();

  const std::string& CityPkey() const { return city_pkey_; }
  const std::string& CityName() const { return city_name_; }
  const std::string& CityUF() const { return city_uf_; }
  const std::string& CityUF_Sigla() const { return city_uf_sigla_; }

 private:
  std::string city_pkey_;
  std::string city_name_;
  std::string city_uf_;
  std::string city_uf_sigla_;
};
