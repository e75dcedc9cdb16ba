-- The registers of the extinguisher service take the next free code of three digits when a
-- new record is started with a blank code; the highest code is read from the end of an index
-- over the code's number.
INSERT INTO voq_tableinfo (tabi_pkey, tabi_alia, tabi_code_size, tabi_user_name, tabi_site)
VALUES ('Normas_Tecnicas', 'nbrt', 3, 'Normas Técnicas', 0),
       ('Extin_Tipo_Agente_Extintor', 'tage', 3, 'Tipos de Agente Extintor', 0),
       ('Check_List_Verificacoes', 'chvr', 3, 'Check-List de Verificações', 0)
ON CONFLICT (tabi_pkey) DO NOTHING;
CREATE INDEX IF NOT EXISTS normas_tecnicas_code_number
  ON Normas_Tecnicas (voq_digit_number(right(nbrt_pkey::text, 3)));
CREATE INDEX IF NOT EXISTS extin_tipo_agente_extintor_code_number
  ON Extin_Tipo_Agente_Extintor (voq_digit_number(right(tage_pkey::text, 3)));
CREATE INDEX IF NOT EXISTS check_list_verificacoes_code_number
  ON Check_List_Verificacoes (voq_digit_number(right(chvr_pkey::text, 3)));
