-- Carriers with their destination regions, weight bands and additional charges. Region and
-- charge money is kept to four decimals, as the freight calculation of the fiscal documents
-- reads it. The alias and the first document are unique among carriers of every company, so
-- two workstations saving at once cannot both pass the card's checks.
ALTER TABLE carrier
  ADD COLUMN IF NOT EXISTS carr_ente citext,
  ADD COLUMN IF NOT EXISTS carr_alia citext,
  ADD COLUMN IF NOT EXISTS carr_regi_date timestamp,
  ADD COLUMN IF NOT EXISTS carr_is___ente smallint DEFAULT 1,
  ADD COLUMN IF NOT EXISTS carr_docu_01 citext,
  ADD COLUMN IF NOT EXISTS carr_docu_02 citext,
  ADD COLUMN IF NOT EXISTS carr_docu_03 citext,
  ADD COLUMN IF NOT EXISTS carr_docu_04 citext,
  ADD COLUMN IF NOT EXISTS carr_adrr citext,
  ADD COLUMN IF NOT EXISTS carr_numb citext,
  ADD COLUMN IF NOT EXISTS carr_comp citext,
  ADD COLUMN IF NOT EXISTS carr_zip citext,
  ADD COLUMN IF NOT EXISTS carr_neib citext,
  ADD COLUMN IF NOT EXISTS carr_city citext,
  ADD COLUMN IF NOT EXISTS carr_stat citext,
  ADD COLUMN IF NOT EXISTS carr_coun citext,
  ADD COLUMN IF NOT EXISTS carr_phon citext,
  ADD COLUMN IF NOT EXISTS carr_fax citext,
  ADD COLUMN IF NOT EXISTS carr_inet_addr citext,
  ADD COLUMN IF NOT EXISTS carr_inet_mail citext,
  ADD COLUMN IF NOT EXISTS carr_nfe_mail citext,
  ADD COLUMN IF NOT EXISTS carr_memo citext,
  ADD COLUMN IF NOT EXISTS carr_buyo_frete_perc numeric(19, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS carr_placa citext,
  ADD COLUMN IF NOT EXISTS carr_expo_date timestamp;

CREATE UNIQUE INDEX IF NOT EXISTS carrier_alia_unique ON carrier (carr_alia)
  WHERE carr_alia <> '';
CREATE UNIQUE INDEX IF NOT EXISTS carrier_docu_01_unique ON carrier (carr_docu_01)
  WHERE carr_docu_01 <> '';

CREATE TABLE IF NOT EXISTS Carrier_Region (
  care_pkey citext PRIMARY KEY,
  care_carr_fkey citext NOT NULL,
  care_region_name citext,
  care_valor_peso_excedente numeric(19, 4) DEFAULT 0,
  care_valor_minimo numeric(19, 4) DEFAULT 0,
  care_percentual_adv numeric(19, 4) DEFAULT 0,
  care_valor_fixo numeric(19, 4) DEFAULT 0
);
CREATE INDEX IF NOT EXISTS carrier_region_carrier ON Carrier_Region (care_carr_fkey);

-- A band cannot outlive its region.
CREATE TABLE IF NOT EXISTS Carrier_Region_Band (
  creb_pkey citext PRIMARY KEY DEFAULT NEWID(),
  creb_care_fkey citext NOT NULL REFERENCES Carrier_Region (care_pkey) ON DELETE CASCADE,
  creb_peso_inicial numeric(19, 4) DEFAULT 0,
  creb_peso_final numeric(19, 4) DEFAULT 0,
  creb_valor numeric(19, 4) DEFAULT 0
);
CREATE INDEX IF NOT EXISTS carrier_region_band_region ON Carrier_Region_Band (creb_care_fkey);

CREATE TABLE IF NOT EXISTS Carrier_Taxes (
  catx_pkey citext PRIMARY KEY DEFAULT NEWID(),
  catx_carr_fkey citext NOT NULL,
  catx_name citext,
  catx_valor_base_peso numeric(19, 4) DEFAULT 0,
  catx_peso_base numeric(19, 4) DEFAULT 0,
  catx_percentual_total_nota numeric(19, 4) DEFAULT 0,
  catx_valor_minimo numeric(19, 4) DEFAULT 0
);
CREATE INDEX IF NOT EXISTS carrier_taxes_carrier ON Carrier_Taxes (catx_carr_fkey);

-- The columns of the shared contacts that the carrier card lists.
ALTER TABLE Contact
  ADD COLUMN IF NOT EXISTS cont_id citext,
  ADD COLUMN IF NOT EXISTS cont_sequ citext,
  ADD COLUMN IF NOT EXISTS cont_desc citext,
  ADD COLUMN IF NOT EXISTS cont_fone citext,
  ADD COLUMN IF NOT EXISTS cont_emai citext;

-- The next free code of a new carrier: four digits per company.
INSERT INTO voq_tableinfo (tabi_pkey, tabi_alia, tabi_code_size, tabi_user_name, tabi_site)
VALUES ('Carrier', 'carr', 4, 'Transportadoras', 0)
ON CONFLICT (tabi_pkey) DO NOTHING;
