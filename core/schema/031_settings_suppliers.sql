-- The supplier record's settings: the captions of the three criticality levels. A database
-- that already holds a key keeps its row.
INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu) VALUES
  ('DIST_CRITICIDADE_1', 'S', 'ALTA', 'Descrição da criticidade 1 dos fornecedores', 'VoqMarn'),
  ('DIST_CRITICIDADE_2', 'S', 'MÉDIA', 'Descrição da criticidade 2 dos fornecedores', 'VoqMarn'),
  ('DIST_CRITICIDADE_3', 'S', 'BAIXA', 'Descrição da criticidade 3 dos fornecedores', 'VoqMarn')
ON CONFLICT DO NOTHING;
