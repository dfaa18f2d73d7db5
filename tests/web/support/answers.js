// The worked SAGA-to-AD&D example, as its reads stand on the input screen: [row of the read,
// answer typed], for Coordination, Physique, Intellect, Essence, Damage and Defense.
export const sagaRatings = [
  [3, '6'],
  [5, '9'],
  [7, '5'],
  [9, '7'],
  [11, '4'],
  [13, '3'],
];

// The worked AD&D-to-SAGA example, as its reads stand on the input screen: Movement, Hit Dice,
// HD modifier, Intelligence, Sorcery, Morale, Mysticism, damage, Armor Class.
export const adndAnswers = [
  [3, '12'],
  [5, '4'],
  [7, '1'],
  [9, '10'],
  [11, 'y'],
  [13, '9'],
  [15, 'n'],
  [17, '8'],
  [19, '5'],
];
