-- The settings the product class reads: whether refreshing a grade's children copies the
-- parent's sale price and markup, and the operation of each extinguisher maintenance level.
-- A database that already holds a key keeps its row.
INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu) VALUES
  ('ERP_GRADE_UPT_PRECO', 'S', '', 'Ao atualizar a grade, copiar o preço de venda e a margem do produto pai para os filhos (1 = Sim)', 'VoqMarn'),
  ('EXTIN_N1', 'S', '', 'Operação de Assistência Técnica/Manutenção Nível 1 de extintores', 'VoqMarn'),
  ('EXTIN_N2', 'S', '', 'Operação de Manutenção Nível 2 de extintores', 'VoqMarn'),
  ('EXTIN_N2X', 'S', '', 'Operação de Assistência Técnica/Pintura de extintores', 'VoqMarn'),
  ('EXTIN_N3', 'S', '', 'Operação de Assistência Técnica/Pintura/Teste de extintores', 'VoqMarn'),
  ('EXTIN_N1_IT', 'S', '', 'Operação de Inspeção Técnica de extintores', 'VoqMarn'),
  ('EXTIN_N2_GRT', 'S', '', 'Operação de Garantia N2 de extintores', 'VoqMarn')
ON CONFLICT DO NOTHING;
