// SPDX-FileCopyrightText: 1998 ZiRKoLa <dorq@zirkola.example>
//
// SPDX-License-Identifier: MIT

// The program's sound, tick by tick as the program makes it, played in order. A queue that
// runs dry plays silence until a few ticks have come again; one that piles up (the page ahead
// of the sound card's clock) drops its oldest sound down to a short lead, so the music stays
// with the picture.
class SoundQueue {
  constructor(rate) {
    this.chunks = [];
    this.at = 0;          // frames of the first chunk already played
    this.queued = 0;      // frames waiting
    this.waiting = true;  // filling up before playing
    this.start = Math.round(rate * 0.04);
    this.most = Math.round(rate * 0.2);
  }

  push(stereo) {
    this.chunks.push(stereo);
    this.queued += stereo.length / 2;
    while (this.queued - (this.chunks[0].length / 2 - this.at) >= this.most) {
      this.queued -= this.chunks[0].length / 2 - this.at;
      this.chunks.shift();
      this.at = 0;
    }
  }

  fill(left, right) {
    let i = 0;
    if (this.waiting && this.queued >= this.start) this.waiting = false;
    while (!this.waiting && i < left.length && this.chunks.length > 0) {
      const chunk = this.chunks[0];
      const n = Math.min(left.length - i, chunk.length / 2 - this.at);
      for (let k = 0; k < n; ++k, ++i) {
        left[i] = chunk[2 * (this.at + k)] / 32768;
        right[i] = chunk[2 * (this.at + k) + 1] / 32768;
      }
      this.at += n;
      this.queued -= n;
      if (this.at * 2 === chunk.length) {
        this.chunks.shift();
        this.at = 0;
      }
    }
    if (i < left.length) this.waiting = true;
    left.fill(0, i);
    right.fill(0, i);
  }
}

if (typeof registerProcessor === 'function') {
  registerProcessor('dorq-sound', class extends AudioWorkletProcessor {
    constructor() {
      super();
      this.queue = new SoundQueue(sampleRate);
      this.port.onmessage = (e) => this.queue.push(e.data);
    }

    process(inputs, outputs) {
      this.queue.fill(outputs[0][0], outputs[0][1]);
      return true;
    }
  });
}
