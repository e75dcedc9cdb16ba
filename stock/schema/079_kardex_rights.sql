-- Rewriting the kardex from the kardex screen (editing a row, recalculating the sequence) is a
-- right of its own under that screen.
INSERT INTO VOQ_Function_Security (fuse_pkey, fuse_function_name, fuse_form_name, fuse_desc)
SELECT upper(md5('VOQ_Function_Security:' || name || ':' || form)::uuid::text), name, form,
       description
FROM (VALUES
  ('PERMITIR EDIÇÃO DE REGISTRO', 'frmKardex',
   'Editar registros e recalcular a sequência da Ficha Kardex')
) AS directive (name, form, description)
ON CONFLICT (fuse_pkey) DO NOTHING;
