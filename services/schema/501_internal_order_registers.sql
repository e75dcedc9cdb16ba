-- The types of internal service orders (keyed by company and code) and the categories of the
-- service orders' diagnosis knowledge base (keyed by the code alone); both registers take
-- their next free code from the table information register.
CREATE TABLE IF NOT EXISTS Tipo_de_OS_Interna (
  tosi_pkey citext PRIMARY KEY,
  tosi_ente citext,
  tosi_code citext,
  tosi_desc citext
);
CREATE TABLE IF NOT EXISTS OS_KB_Categoria (
  oskc_pkey citext PRIMARY KEY,
  oskc_code citext,
  oskc_desc citext
);
INSERT INTO voq_tableinfo (tabi_pkey, tabi_alia, tabi_code_size, tabi_user_name, tabi_site)
VALUES ('Tipo_de_OS_Interna', 'tosi', 3, 'Tipos de OS Interna', 0),
       ('OS_KB_Categoria', 'oskc', 3, 'Categorias de KB de Diagnóstico', 0)
ON CONFLICT (tabi_pkey) DO NOTHING;

-- A status is linked to a type once (pairs stored twice keep their first row).
DELETE FROM OS_Status_Tipo a USING OS_Status_Tipo b WHERE a.osxx_osst_fkey = b.osxx_osst_fkey
  AND a.osxx_osti_fkey = b.osxx_osti_fkey AND a.osxx_pkey > b.osxx_pkey;
CREATE UNIQUE INDEX IF NOT EXISTS os_status_tipo_pair ON OS_Status_Tipo (osxx_osst_fkey, osxx_osti_fkey);

-- The company's own vehicles and the odometer readings taken on them.
ALTER TABLE Veiculos
  ADD COLUMN IF NOT EXISTS veic_code citext,
  ADD COLUMN IF NOT EXISTS veic_memo citext,
  ADD COLUMN IF NOT EXISTS veic_acco_fkey citext,
  ADD COLUMN IF NOT EXISTS veic_empl_fkey citext;
UPDATE Veiculos SET veic_code = veic_pkey WHERE veic_code IS NULL;
CREATE TABLE IF NOT EXISTS Veiculos_KM (
  vekm_pkey citext PRIMARY KEY DEFAULT NEWID(),
  vekm_veic_fkey citext,
  vekm_data timestamp,
  vekm_km numeric(19,4)
);
CREATE INDEX IF NOT EXISTS veiculos_km_vehicle ON Veiculos_KM (vekm_veic_fkey, vekm_data);
INSERT INTO voq_tableinfo (tabi_pkey, tabi_alia, tabi_code_size, tabi_user_name, tabi_site)
VALUES ('Veiculos', 'veic', 3, 'Nossos Veículos', 0)
ON CONFLICT (tabi_pkey) DO NOTHING;
