-- The least number of characters of a new password, which the user register and the password
-- change ask for. A database that already holds the key keeps its row.
INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu) VALUES
  ('SEGURANCA_SENHA_TAMANHO_MINIMO', 'N', '8', 'Tamanho mínimo da senha (caracteres)', 'VoqMarn')
ON CONFLICT DO NOTHING;
