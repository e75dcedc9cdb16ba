-- The increment factors' descriptions, shown in the factor choice and the document's label.
ALTER TABLE Fator_Incremento
  ADD COLUMN IF NOT EXISTS ftinc_descricao citext;

-- The notes of a service order's item, which the line that bills it carries.
ALTER TABLE OS_Itens
  ADD COLUMN IF NOT EXISTS osit_memo citext;
