/*
 * Positions are checked and turned into vector indexes in one helper, and the searches by number
 * share another, so lookup, fetch and removal agree on which declaration a number means.
 */
#include "purchasing/inbound/audit/Cls_DI.h"

#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace purchasing::import {

namespace {

template <class T>
T& at_position(std::vector<T>& list, int position, const char* source) {
  // The range is tested before the cast to size_t: position 0 would otherwise become a huge index.
  if (position < 1 || position > static_cast<int>(list.size())) vb::raise(9, source);
  return list[static_cast<size_t>(position - 1)];
}

int find(const std::vector<Cls_DI_Detail>& list, const std::string& number) {
  const std::string wanted = vb::Trim(number);
  for (size_t i = 0; i < list.size(); ++i)
    if (vb::Trim(list[i].Numero) == wanted) return static_cast<int>(i);
  return -1;
}

}  // namespace

Cls_DI_Detail_Adicoes& Cls_DI_Detail::Adicoes(int position) {
  return at_position(adicoes, position, "Cls_DI_Detail.Adicoes");
}

Cls_DI_Detail& Cls_DI::Item(int position) { return at_position(details, position, "Cls_DI.Item"); }

bool Cls_DI::Procura_DI(const std::string& sNumero_DI) const {
  return find(details, sNumero_DI) >= 0;
}

Cls_DI_Detail* Cls_DI::Get_DI(const std::string& sNumero_DI, int& iRET_Index) {
  const int i = find(details, sNumero_DI);
  if (i < 0) return nullptr;
  iRET_Index = i + 1;
  // The pointer goes into the vector itself, so adding or removing a declaration can leave it
  // dangling; use it before the list changes.
  return &details[static_cast<size_t>(i)];
}

bool Cls_DI::Remover_DI(const std::string& sNumero_DI) {
  const int i = find(details, sNumero_DI);
  if (i < 0) return false;
  details.erase(details.begin() + i);
  return true;
}

}  // namespace purchasing::import
