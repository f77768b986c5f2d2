-- Specific data of the sample entity's actions 1 to 5: the course, the course
-- with practice, a practice of action 3, and the advised actions (action 5 with
-- its complementary training).
INSERT INTO TBBS0901 ([0901NIF], [0901DISC], [0901NEXP], [0901IDAC], [0901FJC], [0901NIFC],
  [0901NOCE], [0901DIRE], [0901ESES], [0901MUNI], [0901CPOS], [0901TFFI], [0901TICE],
  [0901NOCU], [0901COLEC], [0901FAPR], [0901MODA], [0901FINI], [0901FFIN], [0901PAPR],
  [0901HOPR], [0901PARE], [0901HORE], [0901HIMA], [0901HITI], [0901HIPG], [0901HITO], [0901OK])
VALUES ('G00654321', '000', 51, 1, 'G', 'G00654321', 'Asociación Muestra de Formación',
  'Calle Mayor 1', -1, '48020', '48001', '944000000', '01', 'Curso de soldadura', '01', '0007',
  '01', '2005-02-01', '2005-05-31', 10, 100, 0, 80, 10, 5, 5, 100, -1);

INSERT INTO TBBS0903 ([0903NIF], [0903DISC], [0903NEXP], [0903IDAC], [0903FJC], [0903NIFC],
  [0903NOCE], [0903DIRE], [0903MUNI], [0903CPOS], [0903TICE], [0903NOCU], [0903FAPR],
  [0903FINI], [0903FFIN], [0903PARE], [0903HORE], [0903HIMA], [0903HITI], [0903HIPG],
  [0903INFO], [0903INFH], [0903INFP], [0903ORIE], [0903MOTI], [0903FORM], [0903FORH],
  [0903FORP], [0903EMPL], [0903EMPH], [0903EMPP], [0903TOHO], [0903OK])
VALUES ('G00654321', '000', 51, 2, 'G', 'G00654321', 'Asociación Muestra de Formación',
  'Calle Mayor 1', '48020', '48001', '01', 'Curso de electricidad con prácticas', '0005',
  '2005-03-01', '2005-07-15', 0, 60, 5, 5, 0, -1, 10, 0, 0, 0, -1, 70, 0, -1, 20, 0, 100, -1);

INSERT INTO TBBS1302 ([1302NIF], [1302DISC], [1302NEXP], [1302IDAC], [1302IDPR], [1302FINI],
  [1302FFIN], [1302IDPP], [1302NOPR], [1302FJUR], [1302NIFE], [1302NEMP], [1302TELE],
  [1302DOMS], [1302CODP], [1302MUNI], [1302ACPR], [1302PARE], [1302NECR], [1302TIPA], [1302OK])
VALUES ('G00654321', '000', 51, 3, 1, '2005-04-01', '2005-06-30', 'PRY-0001',
  'Proyecto de taller de soldadura', 'B', 'B00111222', 'Talleres Muestra SL', '944111222',
  'Polígono Industrial 3', '48013', '48013', '281', 0, 1, 1, 0);

INSERT INTO TBBS0904 ([0904NIF], [0904DISC], [0904NEXP], [0904IDAC], [0904FJC], [0904NIFC],
  [0904NOCE], [0904DIRE], [0904MUNI], [0904CPOS], [0904TICE], [0904DENO], [0904FINI],
  [0904FFIN], [0904DIAG], [0904PARE], [0904HORE], [0904MADU], [0904MADH], [0904ESTU],
  [0904ESTH], [0904FORM], [0904FORH], [0904OK])
VALUES ('G00654321', '000', 51, 4, 'G', 'G00654321', 'Asociación Muestra de Formación',
  'Calle Mayor 1', '48020', '48001', '01', 'Acción asesorada', '2005-03-01', '2005-06-30',
  '2005-02-15', 0, 60, -1, 40, -1, 20, 0, NULL, -1),
  ('G00654321', '000', 51, 5, 'G', 'G00654321', 'Asociación Muestra de Formación',
  'Calle Mayor 1', '48020', '48001', '01', 'Acción asesorada con formación complementaria',
  '2005-03-01', '2005-07-31', '2005-02-15', 0, 80, -1, 50, 0, NULL, -1, 30, -1);

INSERT INTO TBBSFC94 (FC94NIF, FC94DISC, FC94NEXP, FC94IDAC, FC94FJC, FC94NIFC, FC94NOCE,
  FC94DIRE, FC94MUNI, FC94CPOS, FC94TICE, FC94NOCU, FC94FINI, FC94FFIN, FC94PARE, FC94OK)
VALUES ('G00654321', '000', 51, 5, 'G', 'G00654321', 'Asociación Muestra de Formación',
  'Calle Mayor 1', '48020', '48001', '01', 'Gestión de empresas', '2005-06-01', '2005-07-31',
  0, -1);
