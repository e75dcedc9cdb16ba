-- The increment factors' descriptions, shown in the factor choice and the document's label.
ALTER TABLE Fator_Incremento
  ADD COLUMN IF NOT EXISTS ftinc_descricao citext;
