-- The port or printer path the cheque console prints cheque forms to; empty until set. A
-- database that already holds the key keeps its row.
INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu) VALUES
  ('CHEQUE_PORT', 'S', '', 'PORTA OU CAMINHO DA IMPRESSORA DE CHEQUES', 'VoqMarn')
ON CONFLICT DO NOTHING;
