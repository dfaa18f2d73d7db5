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
