-- The service order types register keeps the typed code beside the key, and the types and
-- statuses registers take their next free code from the table information register.
ALTER TABLE OS_Tipo ADD COLUMN IF NOT EXISTS osti_code citext;
UPDATE OS_Tipo SET osti_code = osti_pkey WHERE osti_code IS NULL;
UPDATE OS_Status SET osst_code = osst_pkey WHERE osst_code IS NULL;
INSERT INTO voq_tableinfo (tabi_pkey, tabi_alia, tabi_code_size, tabi_user_name, tabi_site)
VALUES ('OS_Tipo', 'osti', 3, 'Tipos de Ordem de Serviço', 0),
       ('OS_Status', 'osst', 3, 'Status de Ordem de Serviço', 0)
ON CONFLICT (tabi_pkey) DO NOTHING;
CREATE INDEX IF NOT EXISTS os_tipo_code_number
  ON OS_Tipo (voq_digit_number(right(osti_pkey::text, 3)));
CREATE INDEX IF NOT EXISTS os_status_code_number
  ON OS_Status (voq_digit_number(right(osst_pkey::text, 3)));
