-- One stored document per supplier invoice: per issuer, series and number (leading zeros and
-- blanks dropped, as the save compares them) and per NF-e access key. The save checks both
-- under a lock first and tells the user in Portuguese; these indexes stand behind it.
-- A database that already holds the same invoice twice keeps installing: the index that its
-- rows break is left out and the rows are reported, to be merged or removed by hand; the save's
-- check still refuses every new duplicate.
DO $$
DECLARE
  r record;
  found boolean;
BEGIN
  found := false;
  FOR r IN
    SELECT fiin_dist_fkey, min(btrim(fiin_type)) AS serie, min(btrim(fiin_code)) AS numero,
           string_agg(fiin_pkey::text, ', ' ORDER BY fiin_pkey) AS keys
      FROM Fiscal_Document_In
     WHERE ltrim(btrim(COALESCE(fiin_code, '')), '0') <> ''
     GROUP BY fiin_dist_fkey, COALESCE(fiin_cust_fkey, ''),
              upper(ltrim(btrim(COALESCE(fiin_type, '')), '0')),
              upper(ltrim(btrim(COALESCE(fiin_code, '')), '0'))
    HAVING count(*) > 1
  LOOP
    found := true;
    RAISE WARNING 'Notas fiscais de entrada repetidas (emitente %, série %, número %): %',
      r.fiin_dist_fkey, r.serie, r.numero, r.keys;
  END LOOP;
  IF NOT found THEN
    CREATE UNIQUE INDEX IF NOT EXISTS fiscal_document_in_unique_number
      ON Fiscal_Document_In (fiin_dist_fkey, (COALESCE(fiin_cust_fkey, '')),
                             (upper(ltrim(btrim(COALESCE(fiin_type, '')), '0'))),
                             (upper(ltrim(btrim(COALESCE(fiin_code, '')), '0'))))
      WHERE ltrim(btrim(COALESCE(fiin_code, '')), '0') <> '';
  END IF;

  found := false;
  FOR r IN
    SELECT upper(btrim(fiin_nfe_chave_acesso)) AS chave,
           string_agg(fiin_pkey::text, ', ' ORDER BY fiin_pkey) AS keys
      FROM Fiscal_Document_In
     WHERE btrim(COALESCE(fiin_nfe_chave_acesso, '')) <> ''
     GROUP BY 1
    HAVING count(*) > 1
  LOOP
    found := true;
    RAISE WARNING 'Notas fiscais de entrada com a mesma chave de acesso %: %', r.chave, r.keys;
  END LOOP;
  IF NOT found THEN
    CREATE UNIQUE INDEX IF NOT EXISTS fiscal_document_in_unique_access_key
      ON Fiscal_Document_In ((upper(btrim(fiin_nfe_chave_acesso))))
      WHERE btrim(COALESCE(fiin_nfe_chave_acesso, '')) <> '';
  END IF;
END $$;
